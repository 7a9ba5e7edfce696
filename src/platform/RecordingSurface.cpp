/*
 * Implements Surface by appending one Item per draw call to m_items, in call order, instead of
 * painting. Each item keeps the colour current at the call; text items also keep the font name,
 * size and boldness. Metrics are measured with a real QFont kept in step with setFont and setBold.
 * Tests read the record back through items, items(op) and findText; clear empties it.
 */
#include "platform/RecordingSurface.h"

#include "platform/PlatformFonts.h"

#include <QFontMetricsF>

namespace {
// Fills the fields every operation shares; the caller adds the text, font or source fields that
// only some operations use.
RecordingSurface::Item makeItem(RecordingSurface::Op op, int x1, int y1, int x2, int y2, const QColor &color)
{
    RecordingSurface::Item item;
    item.op = op;
    item.x1 = x1;
    item.y1 = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.color = color;
    return item;
}
} // namespace

// Starts in the same font name and size (the 12 of m_fontSize) as PainterSurface, so measurements
// taken before any setFont use that font.
RecordingSurface::RecordingSurface(int width, int height)
    : m_width(width), m_height(height), m_color(Qt::black),
      m_fontName(QStringLiteral("アニト-Ｌ等幅")),
      m_font(PlatformFonts::font(m_fontName, m_fontSize))
{
}

int RecordingSurface::width() const { return m_width; }
int RecordingSurface::height() const { return m_height; }

void RecordingSurface::setColor(const QColor &color) { m_color = color; }

// The font is rebuilt with the current boldness, so an earlier setBold carries over to the new
// font.
void RecordingSurface::setFont(const QString &platformName, double pixelSize)
{
    m_fontName = platformName;
    m_fontSize = pixelSize;
    m_font = PlatformFonts::font(platformName, pixelSize, m_bold);
}

// Only the cached font changes here; the stored name and size stay, and the flag is applied again
// by the next setFont.
void RecordingSurface::setBold(bool bold)
{
    m_bold = bold;
    m_font.setBold(bold);
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2)
{
    Item item = makeItem(Op::Line, x1, y1, x2, y2, m_color);
    m_items.append(item);
}

// Width and height go into x2 and y2 as given, with no w−1 adjustment and no check for empty
// sizes, so a zero or negative size is recorded too.
void RecordingSurface::drawRect(int x, int y, int w, int h)
{
    Item item = makeItem(Op::Rect, x, y, w, h, m_color);
    m_items.append(item);
}

void RecordingSurface::fillRect(int x, int y, int w, int h)
{
    Item item = makeItem(Op::Fill, x, y, w, h, m_color);
    m_items.append(item);
}

void RecordingSurface::drawText(const QString &text, int x, int baseline)
{
    // Only x and the baseline are kept; x2 and y2 stay 0.
    Item item = makeItem(Op::Text, x, baseline, 0, 0, m_color);
    item.text = text;
    item.fontName = m_fontName;
    item.fontSize = m_fontSize;
    item.bold = m_bold;
    m_items.append(item);
}

// The image's pixels are not kept, only the position and the source rectangle, whose size also
// goes into x2 and y2.
void RecordingSurface::drawImage(int x, int y, const QImage &, const QRect &source)
{
    Item item = makeItem(Op::Image, x, y, source.width(), source.height(), m_color);
    item.source = source;
    m_items.append(item);
}

double RecordingSurface::textWidth(const QString &text) const
{
    // Measures the text as given, through the current font, with no paint device.
    return QFontMetricsF(m_font).horizontalAdvance(text);
}

double RecordingSurface::textHeight() const { return QFontMetricsF(m_font).height(); }
double RecordingSurface::textAscent() const { return QFontMetricsF(m_font).ascent(); }

const QList<RecordingSurface::Item> &RecordingSurface::items() const { return m_items; }

// Copies of the matching items in recorded order; an empty list when none has op.
QList<RecordingSurface::Item> RecordingSurface::items(Op op) const
{
    QList<Item> result;
    for (const Item &item : m_items)
        if (item.op == op)
            result.append(item);
    return result;
}

// The returned pointer points into m_items, so the next draw call or clear can leave it dangling.
const RecordingSurface::Item *RecordingSurface::findText(const QString &text) const
{
    for (const Item &item : m_items)
        if (item.op == Op::Text && item.text == text)
            return &item;
    return nullptr;
}

void RecordingSurface::clear() { m_items.clear(); }
