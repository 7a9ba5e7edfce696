#include "export/MacJapaneseToCp932.h"

#include "platform/Cp932.h"
#include "platform/MacJapanese.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

// A code as the table knows it: state kUnknown until it is met, kRefused,
// or kVouched plus the count of its CP932 bytes, which bytes holds.
struct MacJapaneseToCp932::Code
{
    quint8 state;
    char bytes[kRoomPerByte];
};

namespace {

constexpr quint8 kUnknown = 0;
constexpr quint8 kRefused = 1;
constexpr quint8 kVouched = 2;

// MacJapanese's lead bytes, as its decoder pairs them with the byte after.
// Should the two ever disagree, the bytes taken for a code decode on their
// own to a replacement, which is refused, or to what the decoder makes of
// them in the field: the table stays right, only slower.
bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Characters that make a CSV field quoted.
bool quotedInCsv(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
}

} // namespace

MacJapaneseToCp932::MacJapaneseToCp932(Cp932Encoder &encoder)
    : m_encoder(encoder), m_codes(std::make_unique<Code[]>(0x10000))
{
}

MacJapaneseToCp932::~MacJapaneseToCp932() = default;

char *MacJapaneseToCp932::write(QByteArrayView stored, char *to)
{
    const auto *p = reinterpret_cast<const unsigned char *>(stored.data());
    const auto *const end = p + stored.size();
    while (p < end) {
        unsigned code = *p++;
        if (isLead(static_cast<unsigned char>(code))) {
            // A lead byte that has lost its trail byte: the decoding way
            // writes and reports it.
            if (p == end)
                return nullptr;
            code = code << 8 | *p++;
        }
        const Code *known = &m_codes[code];
        if (known->state == kUnknown)
            known = &learn(code);
        if (known->state == kRefused)
            return nullptr;
        std::memcpy(to, known->bytes, kRoomPerByte);
        to += known->state - kVouched;
    }
    return to;
}

const MacJapaneseToCp932::Code &MacJapaneseToCp932::learn(unsigned code)
{
    Code &known = m_codes[code];
    known.state = kRefused;
    const char pair[] = {char(code >> 8), char(code & 0xFF)};
    const QByteArray stored = code > 0xFF ? QByteArray(pair, 2) : QByteArray(pair + 1, 1);
    const QString text = MacJapanese::decode(stored);
    // A code that is no whole code of its own decodes to a replacement, and
    // does not come back as itself.
    bool encodable = false;
    if (MacJapanese::encode(text, &encodable) != stored || !encodable || quotedInCsv(text))
        return known;
    QByteArray bytes;
    if (!m_encoder.append(text, bytes) || bytes.size() > kRoomPerByte)
        return known;
    std::memcpy(known.bytes, bytes.constData(), size_t(bytes.size()));
    known.state = quint8(kVouched + bytes.size());
    return known;
}
