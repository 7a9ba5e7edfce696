/*
 * Turns font metrics into whole-pixel text positions on a Surface, truncating toward zero through
 * trunc throughout. The drawing helpers measure with the surface's current font, so it must be set
 * before they are called.
 */
#include "print/PrintText.h"

#include "platform/MacJapanese.h"
#include "platform/Surface.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace PrintText {

int trunc(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (truncated <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

// The width of MacJapanese::leftBytes(text, 2) serves as the glyph height, and the returned y is a
// baseline. For a box 0..100 by 0..20, text width 40 and that measure 12, the origin is (30, 16).
QPoint centredOrigin(const Surface &surface, const QString &text, int x1, int x2, int y1, int y2)
{
    const int textWidth = trunc(surface.textWidth(text));
    const int glyphHeight = trunc(surface.textWidth(MacJapanese::leftBytes(text, 2)));
    return QPoint(x1 + trunc((x2 - x1 - textWidth) / 2.0),
                  y2 - trunc((y2 - y1 - glyphHeight) / 2.0));
}

namespace {

// The characters of text, one code point each.
QStringList charactersOf(const QString &text)
{
    QStringList characters;
    // Splitting by code point keeps a surrogate pair as one character.
    for (const char32_t codePoint : text.toUcs4())
        characters.append(QString::fromUcs4(&codePoint, 1));
    return characters;
}

} // namespace

void drawSpread(Surface &surface, const QString &text, int x, int y, int width)
{
    const QStringList characters = charactersOf(text);
    const int count = int(characters.size());
    if (count == 0)
        return;
    // A single character is centred in width, since there is no gap to divide among characters.
    if (count == 1) {
        surface.drawText(text, trunc(x + width / 2.0 - surface.textWidth(text) / 2.0), y);
        return;
    }
    // The step puts the first character at x and the last one's right edge at x+width: width 100,
    // five characters and a last one 10 wide give 22.5, so offsets 0, 22, 45, 67, 90.
    const double step = (width - surface.textWidth(characters.last())) / (count - 1);
    for (int i = 0; i < count; ++i)
        surface.drawText(characters.at(i), trunc(x + step * i), y);
}

void drawInDigitCells(Surface &surface, const QString &text, int x, int y)
{
    // cell is half the width of "00", one digit's width.
    const int cell = trunc(surface.textWidth(QStringLiteral("00")) / 2.0);
    const int totalBytes = MacJapanese::byteLength(text);
    int bytesDrawn = 0;
    for (const QString &character : charactersOf(text)) {
        // Each character starts cell × (bytes still to draw + 1) left of x: for two one-byte
        // characters, the first lands at x−3·cell and the second at x−2·cell.
        surface.drawText(character, x - cell * (totalBytes - bytesDrawn + 1), y);
        bytesDrawn += MacJapanese::byteLength(character);
    }
}

} // namespace PrintText
