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

// What m_codes holds for a character besides 0 (not asked yet): no code;
// bytes kept in m_odd; or coded(), a single byte b as 0x100 | b and a double
// byte as itself (CP932's lead bytes are 0x81 and over, so the two never meet).
constexpr quint16 kNoCode = 1;
constexpr quint16 kOdd = 2;
constexpr quint16 kFirstDoubleByte = 0x200;

quint16 coded(const char *bytes, size_t count)
{
    const auto byte = [bytes](size_t i) { return quint16(static_cast<unsigned char>(bytes[i])); };
    if (count == 1)
        return quint16(0x100 | byte(0));
    if (count == 2 && (byte(0) << 8 | byte(1)) >= kFirstDoubleByte)
        return quint16(byte(0) << 8 | byte(1));
    return kOdd;
}

bool isTranscodingHint(char32_t c) { return c >= 0xF860 && c <= 0xF87F; }
bool isUserDefined(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

} // namespace

Cp932Encoder::Cp932Encoder() : m_descriptor(iconv_open("CP932", "UTF-8")) {}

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
    bool whole = true;
    const qsizetype size = text.size();
    const qsizetype start = out.size();
    // Two bytes at most for each UTF-16 unit, but for m_odd's characters.
    out.resize(start + 2 * size);
    char *to = out.data() + start;
    const auto refuse = [&](char32_t c) {
        *to++ = '?';
        if (missing)
            missing->append(QString::fromUcs4(&c, 1));
        whole = false;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            // CP932 has nothing beyond the Basic Multilingual Plane.
            refuse(QChar::surrogateToUcs4(unit, text[i + 1]));
            ++i;
            continue;
        }
        if (unit.isSurrogate()) {
            refuse(unit.unicode());
            continue;
        }
        if (isTranscodingHint(unit.unicode()))
            continue;
        const char16_t c = char16_t(windowsEquivalent(unit.unicode()));
        if (isUserDefined(c)) {
            refuse(c);
            continue;
        }
        const quint16 code = codeOf(c);
        if (code >= kFirstDoubleByte) {
            *to++ = char(code >> 8);
            *to++ = char(code & 0xFF);
        } else if (code > kOdd) {
            *to++ = char(code & 0xFF);
        } else if (code == kNoCode) {
            // As a character, not through fromUcs4, which would take U+FEFF
            // for a byte-order mark and report nothing.
            *to++ = '?';
            if (missing)
                missing->append(QChar(c));
            whole = false;
        } else {
            const QByteArray &bytes = m_odd[c];
            const qsizetype written = to - out.data();
            out.resize(out.size() + bytes.size());
            to = out.data() + written;
            to = std::copy(bytes.cbegin(), bytes.cend(), to);
        }
    }
    out.resize(to - out.data());
    return whole;
}

quint16 Cp932Encoder::codeOf(char16_t c)
{
    if (!m_codes)
        m_codes = std::make_unique<quint16[]>(0x10000);
    quint16 &code = m_codes[c];
    if (code != 0)
        return code;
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
    const size_t count = size_t(to - bytes);
    code = coded(bytes, count);
    if (code == kOdd)
        m_odd.insert(c, QByteArray(bytes, qsizetype(count)));
    return code;
}
