#include "export/StoredAmount.h"

#include "platform/MacJapanese.h"
#include "slip/SlipLayout.h"

#include <array>

namespace {

// Bytes that MacJapanese decodes to the ASCII character of the same value
// wherever they stand (not 0x5C, YEN SIGN): asked of the decoder itself, so
// that a field of such bytes reads as its decoded text reads.
const std::array<bool, 0x100> &asciiAsItself()
{
    static const std::array<bool, 0x100> table = [] {
        std::array<bool, 0x100> same{};
        for (int b = 0; b < 0x80; ++b) {
            const char byte = char(b);
            same[size_t(b)] = MacJapanese::decode(&byte, 1) == QString(QChar(char16_t(b)));
        }
        return same;
    }();
    return table;
}

} // namespace

Amount storedAmount(QByteArrayView field)
{
    // The blanks around the amount, which the grid trims before it reads the
    // cell (and which the parse would skip or stop at anyway).
    while (!field.isEmpty() && field.front() == ' ')
        field = field.sliced(1);
    while (!field.isEmpty() && field.back() == ' ')
        field.chop(1);
    // An amount this program writes fits the field; anything wider comes
    // from elsewhere, and is decoded.
    char16_t text[SlipLayout::kAmountFieldBytes];
    if (field.size() > qsizetype(std::size(text)))
        return Amount::ofCell(MacJapanese::decode(field.data(), field.size()));
    const std::array<bool, 0x100> &same = asciiAsItself();
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto b = static_cast<unsigned char>(field[i]);
        // Any other byte may stop the parse or feed it as something else
        // (a lead byte takes the byte after it): the field is decoded.
        if (!same[b])
            return Amount::ofCell(MacJapanese::decode(field.data(), field.size()));
        text[i] = char16_t(b);
    }
    return Amount::ofCell(QStringView(text, field.size()));
}
