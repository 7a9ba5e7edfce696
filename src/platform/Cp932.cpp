#include "platform/Cp932.h"

#include <cerrno>
#include <iconv.h>

namespace {

iconv_t handle(void *descriptor) { return static_cast<iconv_t>(descriptor); }

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

void appendUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s.push_back(char(c));
    } else if (c < 0x800) {
        s.push_back(char(0xC0 | (c >> 6)));
        s.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(char(0xE0 | (c >> 12)));
        s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(char(0x80 | (c & 0x3F)));
    } else {
        s.push_back(char(0xF0 | (c >> 18)));
        s.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Bytes of the UTF-8 sequence that starts with lead (1 for a stray byte).
int utf8Length(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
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
    m_run.clear();
    bool whole = true;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text[i];
        char32_t c = unit.unicode();
        bool refused = false;
        if (unit.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text[i + 1]);
            ++i;
            // CP932 has nothing beyond the Basic Multilingual Plane.
            refused = true;
        } else if (unit.isSurrogate()) {
            refused = true;
        } else if (isTranscodingHint(c)) {
            continue;
        } else {
            c = windowsEquivalent(c);
            refused = isUserDefined(c);
        }
        if (!refused) {
            appendUtf8(m_run, c);
            continue;
        }
        whole = flushRun(out, missing) && whole;
        m_run.clear();
        out.append('?');
        if (missing)
            missing->append(QString::fromUcs4(&c, 1));
        whole = false;
    }
    return flushRun(out, missing) && whole;
}

bool Cp932Encoder::flushRun(QByteArray &out, QString *missing)
{
    if (m_run.empty())
        return true;
    bool whole = true;
    iconv(handle(m_descriptor), nullptr, nullptr, nullptr, nullptr);
    char *in = m_run.data();
    size_t inLeft = m_run.size();
    // No character takes more bytes in CP932 than in UTF-8.
    const qsizetype start = out.size();
    out.resize(start + qsizetype(inLeft));
    char *to = out.data() + start;
    size_t toLeft = inLeft;
    while (inLeft > 0) {
        if (iconv(handle(m_descriptor), &in, &inLeft, &to, &toLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype written = to - out.data();
            out.resize(out.size() + qsizetype(inLeft));
            to = out.data() + written;
            toLeft += inLeft;
            continue;
        }
        // EILSEQ: the character at in has no code. (EINVAL, a cut sequence,
        // cannot come from text this encoder wrote; it is refused the same way.)
        const int length = qMin(utf8Length(static_cast<unsigned char>(*in)), int(inLeft));
        if (missing)
            missing->append(QString::fromUtf8(in, length));
        *to++ = '?';
        --toLeft;
        in += length;
        inLeft -= size_t(length);
        whole = false;
    }
    out.resize(to - out.data());
    return whole;
}
