#include "platform/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

iconv_t handle(void *descriptor) { return static_cast<iconv_t>(descriptor); }

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// The UTF-8 bytes of c (of the Basic Multilingual Plane) at to; their count.
int putUtf8(char *to, char16_t c)
{
    if (c < 0x80) {
        to[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        to[0] = char(0xC0 | (c >> 6));
        to[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    to[0] = char(0xE0 | (c >> 12));
    to[1] = char(0x80 | ((c >> 6) & 0x3F));
    to[2] = char(0x80 | (c & 0x3F));
    return 3;
}

// What m_codes holds for a UTF-16 unit: not asked yet; no code (and so a
// "?"); left out (a hint, or a character iconv writes as nothing); or
// coded(), a single byte b as 0x100 | b and a double byte as itself (CP932's
// lead bytes are 0x81 and over, so the two never meet). A surrogate is
// always no code.
constexpr quint16 kUnknown = 0;
constexpr quint16 kNoCode = 1;
constexpr quint16 kLeftOut = 2;
constexpr quint16 kLastSpecial = kLeftOut;
constexpr quint16 kFirstDoubleByte = 0x200;

// What iconv's count bytes for one character make. CP932 codes a character
// in one or two bytes: anything longer is no CP932 code, and is refused.
quint16 coded(const char *bytes, size_t count)
{
    const auto byte = [bytes](size_t i) { return quint16(static_cast<unsigned char>(bytes[i])); };
    if (count == 0)
        return kLeftOut;
    if (count == 1)
        return quint16(0x100 | byte(0));
    if (count == 2 && (byte(0) << 8 | byte(1)) >= kFirstDoubleByte)
        return quint16(byte(0) << 8 | byte(1));
    return kNoCode;
}

bool isTranscodingHint(char32_t c) { return c >= 0xF860 && c <= 0xF87F; }
bool isUserDefined(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

} // namespace

Cp932Encoder::Cp932Encoder()
    : m_descriptor(iconv_open("CP932", "UTF-8")), m_codes(std::make_unique<quint16[]>(0x10000))
{
}

Cp932Encoder::~Cp932Encoder()
{
    if (isAvailable())
        iconv_close(handle(m_descriptor));
}

bool Cp932Encoder::isAvailable() const { return handle(m_descriptor) != kNoDescriptor; }

char32_t Cp932Encoder::windowsEquivalent(char32_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E; // WAVE DASH → FULLWIDTH TILDE (0x8160)
    case 0x2212: return 0xFF0D; // MINUS SIGN → FULLWIDTH HYPHEN-MINUS (0x817C)
    case 0x2016: return 0x2225; // DOUBLE VERTICAL LINE → PARALLEL TO (0x8161)
    case 0x00A2: return 0xFFE0; // CENT SIGN → FULLWIDTH CENT SIGN (0x8191)
    case 0x00A3: return 0xFFE1; // POUND SIGN → FULLWIDTH POUND SIGN (0x8192)
    case 0x00AC: return 0xFFE2; // NOT SIGN → FULLWIDTH NOT SIGN (0x81CA)
    case 0x2014: return 0x2015; // EM DASH → HORIZONTAL BAR (0x815C)
    case 0x00A0: return 0x0020; // NO-BREAK SPACE (MacJapanese 0xA0) → SPACE
    default: return c;
    }
}

bool Cp932Encoder::append(QStringView text, QByteArray &out, QString *missing)
{
    if (!isAvailable())
        return false;
    const qsizetype start = out.size();
    if (out.capacity() < start + kMaxBytesPerUnit * text.size())
        out.reserve(qMax(start + kMaxBytesPerUnit * text.size(), 2 * out.capacity()));
    out.resize(start + kMaxBytesPerUnit * text.size());
    bool whole = true;
    char *const end = encode(text, out.data() + start, missing, &whole);
    out.resize(end - out.constData());
    return whole;
}

char *Cp932Encoder::encode(QStringView text, char *to, QString *missing, bool *whole)
{
    const qsizetype size = text.size();
    const quint16 *codes = m_codes.get();
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        quint16 code = codes[unit];
        if (code == kUnknown)
            code = codeOf(unit);
        if (code >= kFirstDoubleByte) {
            *to++ = char(code >> 8);
            *to++ = char(code & 0xFF);
            continue;
        }
        if (code > kLastSpecial) {
            *to++ = char(code & 0xFF);
            continue;
        }
        if (code == kLeftOut)
            continue;
        // No code: one "?" for the character, which a surrogate pair makes
        // with the unit after it.
        char32_t c = windowsEquivalent(unit);
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            c = QChar::surrogateToUcs4(unit, units[++i]);
        *to++ = '?';
        if (whole)
            *whole = false;
        if (!missing)
            continue;
        // A character of the plane as itself: fromUcs4 would take U+FEFF
        // for a byte-order mark and report nothing.
        if (c < 0x10000 && !QChar::isSurrogate(c))
            missing->append(QChar(char16_t(c)));
        else
            missing->append(QString::fromUcs4(&c, 1));
    }
    return to;
}

quint16 Cp932Encoder::codeOf(char16_t unit)
{
    quint16 &code = m_codes[unit];
    // CP932 has nothing beyond the Basic Multilingual Plane, and a lone
    // surrogate is no character.
    if (QChar::isSurrogate(unit)) {
        code = kNoCode;
        return code;
    }
    if (isTranscodingHint(unit)) {
        code = kLeftOut;
        return code;
    }
    const char16_t c = char16_t(windowsEquivalent(unit));
    if (isUserDefined(c)) {
        code = kNoCode;
        return code;
    }
    char utf8[3];
    char *in = utf8;
    size_t inLeft = size_t(putUtf8(utf8, c));
    char bytes[16];
    char *to = bytes;
    size_t toLeft = sizeof bytes;
    iconv(handle(m_descriptor), nullptr, nullptr, nullptr, nullptr);
    // EILSEQ: the character has no code. (EINVAL, a cut sequence, cannot
    // come from a whole character; it is refused the same way.)
    if (iconv(handle(m_descriptor), &in, &inLeft, &to, &toLeft) == size_t(-1)) {
        code = kNoCode;
        return code;
    }
    code = coded(bytes, size_t(to - bytes));
    return code;
}
