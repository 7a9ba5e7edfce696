#include "platform/MacJapanese.h"

#include "platform/MacJapaneseTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr char16_t replacement = u'\uFFFD';
constexpr std::uint16_t noCode = 0xFFFF; // 0xFF is no lead byte, so no code is 0xFFFF

bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Code points that other programs and input methods write for characters Apple
// encodes under a different code point. Encoding accepts them; decoding stays Apple's.
constexpr std::array<std::pair<char16_t, std::uint16_t>, 7> windowsForms{{
    {u'\uFF0D', 0x817C}, // FULLWIDTH HYPHEN-MINUS for MINUS SIGN
    {u'\uFF5E', 0x8160}, // FULLWIDTH TILDE for WAVE DASH
    {u'\u2225', 0x8161}, // PARALLEL TO for DOUBLE VERTICAL LINE
    {u'\uFFE0', 0x8191}, // FULLWIDTH CENT SIGN for CENT SIGN
    {u'\uFFE1', 0x8192}, // FULLWIDTH POUND SIGN for POUND SIGN
    {u'\uFFE2', 0x81CA}, // FULLWIDTH NOT SIGN for NOT SIGN
    {u'\u2015', 0x815C}, // HORIZONTAL BAR for EM DASH
}};

// A code whose text is several code points; encoding tries these before the
// single-character map.
struct Sequence {
    std::u16string_view text;
    std::uint16_t code;
};

struct Lookup {
    // Indexed by code (a single byte or lead << 8 | trail). Low 8 bits: the length
    // of the text in UTF-16 units, 0 for no code. High bits: the character itself
    // when the length is 1, the offset into the pool otherwise.
    std::array<std::uint32_t, 0x10000> decode{};
    // Indexed by character: its code, or noCode.
    std::array<std::uint16_t, 0x10000> encode{};
    // Indexed by character: it begins some Sequence.
    std::array<bool, 0x10000> beginsSequence{};
    // Sorted by first character, longer texts first.
    std::vector<Sequence> sequences;
    // The most UTF-16 units that one code decodes to.
    qsizetype longestText = 1;
    // Indexed by byte: a single-byte code whose text is the character of the
    // same value, so Latin-1 conversion decodes it (most of ASCII; not 0x5C,
    // which is YEN SIGN).
    std::array<bool, 0x100> latin1{};
};

std::unique_ptr<Lookup> buildLookup()
{
    using namespace MacJapanese::Table;
    auto lookup = std::make_unique<Lookup>();
    lookup->encode.fill(noCode);
    for (std::size_t i = 0; i < entryCount; ++i) {
        const Entry &e = entries[i];
        if (e.length == 1) {
            const char16_t c = pool[e.offset];
            lookup->decode[e.code] = std::uint32_t(c) << 8 | 1;
            lookup->encode[c] = e.code;
        } else {
            lookup->decode[e.code] = std::uint32_t(e.offset) << 8 | e.length;
            lookup->sequences.push_back({std::u16string_view(pool + e.offset, e.length), e.code});
            lookup->beginsSequence[pool[e.offset]] = true;
            lookup->longestText = std::max<qsizetype>(lookup->longestText, e.length);
        }
    }
    for (std::uint32_t b = 0; b < 0x80; ++b)
        lookup->latin1[b] = lookup->decode[b] == (b << 8 | 1);
    for (const auto &[c, code] : windowsForms) {
        if (lookup->encode[c] == noCode)
            lookup->encode[c] = code;
    }
    std::sort(lookup->sequences.begin(), lookup->sequences.end(), [](const Sequence &a, const Sequence &b) {
        if (a.text.front() != b.text.front())
            return a.text.front() < b.text.front();
        return a.text.size() > b.text.size();
    });
    return lookup;
}

const Lookup &lookup()
{
    static const std::unique_ptr<Lookup> instance = buildLookup();
    return *instance;
}

// One character of a text as encoding sees it: the UTF-16 units it spans and its
// code. A character without a code spans one unit, or two for a surrogate pair.
struct Unit {
    qsizetype length;
    std::uint16_t code;
};

Unit unitAt(const Lookup &l, const char16_t *p, const char16_t *end)
{
    const char16_t c = *p;
    if (l.beginsSequence[c]) {
        const std::u16string_view rest(p, std::size_t(end - p));
        auto it = std::lower_bound(l.sequences.begin(), l.sequences.end(), c,
                                   [](const Sequence &s, char16_t first) { return s.text.front() < first; });
        for (; it != l.sequences.end() && it->text.front() == c; ++it) {
            if (rest.starts_with(it->text))
                return {qsizetype(it->text.size()), it->code};
        }
    }
    if (l.encode[c] != noCode)
        return {1, l.encode[c]};
    if (QChar::isHighSurrogate(c) && end - p > 1 && QChar::isLowSurrogate(p[1]))
        return {2, noCode};
    return {1, noCode};
}

int codeBytes(std::uint16_t code)
{
    if (code == noCode)
        return 0;
    return code > 0xFF ? 2 : 1;
}

const char16_t *begin(const QString &s) { return reinterpret_cast<const char16_t *>(s.constData()); }

} // namespace

namespace MacJapanese {

QByteArray encode(const QString &s, bool *ok)
{
    const Lookup &l = lookup();
    QByteArray out(s.size() * 2, Qt::Uninitialized);
    char *o = out.data();
    bool complete = true;
    const char16_t *p = begin(s);
    const char16_t *const end = p + s.size();
    while (p < end) {
        if (*p < 0x80 && !l.beginsSequence[*p] && l.encode[*p] <= 0xFF) {
            *o++ = char(l.encode[*p]);
            ++p;
            continue;
        }
        const Unit u = unitAt(l, p, end);
        p += u.length;
        if (u.code == noCode) {
            complete = false;
        } else if (u.code > 0xFF) {
            *o++ = char(u.code >> 8);
            *o++ = char(u.code & 0xFF);
        } else {
            *o++ = char(u.code);
        }
    }
    out.truncate(o - out.constData());
    if (ok)
        *ok = complete;
    return out;
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

QString decode(const char *data, qsizetype size)
{
    if (size <= 0)
        return QString();
    const Lookup &l = lookup();
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *const end = p + size;
    // Amounts, numbers and blanks are ASCII: they need no table and no more
    // room than their bytes.
    const auto *plainEnd = p;
    while (plainEnd < end && l.latin1[*plainEnd])
        ++plainEnd;
    if (plainEnd == end)
        return QString::fromLatin1(data, size);

    // A code of one character never yields more units than it has bytes, so the
    // buffer overflows only through the few longer texts; it grows before one of
    // them leaves less room than the bytes still to come need.
    const qsizetype longestText = l.longestText;
    QString out(size + longestText, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    qsizetype written = 0;
    for (; p < plainEnd; ++p)
        o[written++] = char16_t(*p);

    const auto put = [&](std::uint32_t slot) {
        const std::uint32_t length = slot & 0xFF;
        if (length == 1) {
            o[written++] = char16_t(slot >> 8);
            return;
        }
        if (out.size() - written - (end - p) < longestText) {
            out.resize(out.size() * 2 + longestText);
            o = reinterpret_cast<char16_t *>(out.data());
        }
        std::copy_n(MacJapanese::Table::pool + (slot >> 8), length, o + written);
        written += length;
    };

    while (p < end) {
        const unsigned char b = *p;
        if (isLead(b)) {
            if (end - p > 1 && isTrail(p[1])) {
                const std::uint32_t slot = l.decode[std::uint32_t(b) << 8 | p[1]];
                if (slot != 0) {
                    put(slot);
                    p += 2;
                    continue;
                }
                // An undefined code: both bytes are bad, unless the trail is ASCII,
                // which is more likely the next character than part of this one.
                o[written++] = replacement;
                ++p;
                if (*p >= 0x80) {
                    o[written++] = replacement;
                    ++p;
                }
                continue;
            }
            o[written++] = replacement;
            ++p;
            continue;
        }
        const std::uint32_t slot = l.decode[b];
        if (slot != 0)
            put(slot);
        else
            o[written++] = replacement;
        ++p;
    }
    out.truncate(written);
    return out;
}

bool canEncode(const QString &s)
{
    const Lookup &l = lookup();
    const char16_t *p = begin(s);
    const char16_t *const end = p + s.size();
    while (p < end) {
        const Unit u = unitAt(l, p, end);
        if (u.code == noCode)
            return false;
        p += u.length;
    }
    return true;
}

int byteLength(const QString &s)
{
    const Lookup &l = lookup();
    int bytes = 0;
    const char16_t *p = begin(s);
    const char16_t *const end = p + s.size();
    while (p < end) {
        const Unit u = unitAt(l, p, end);
        bytes += codeBytes(u.code);
        p += u.length;
    }
    return bytes;
}

QString byteMid(const QString &s, int from, int count)
{
    const Lookup &l = lookup();
    const qsizetype first = std::max(from, 0);
    const qsizetype last = count < 0 ? std::numeric_limits<qsizetype>::max() : qsizetype(from) + count;
    QString out;
    qsizetype position = 0;
    const char16_t *p = begin(s);
    const char16_t *const end = p + s.size();
    while (p < end && position < last) {
        const Unit u = unitAt(l, p, end);
        const qsizetype next = position + codeBytes(u.code);
        if (next > position && next > first) {
            if (position >= first && next <= last)
                out.append(reinterpret_cast<const QChar *>(p), u.length);
            else
                out.append(QString(std::min(next, last) - std::max(position, first), QChar(replacement)));
        }
        position = next;
        p += u.length;
    }
    return out;
}

QString leftBytes(const QString &s, int maxBytes)
{
    const Lookup &l = lookup();
    int bytes = 0;
    const char16_t *p = begin(s);
    const char16_t *const end = p + s.size();
    while (p < end) {
        const Unit u = unitAt(l, p, end);
        bytes += codeBytes(u.code);
        if (bytes > maxBytes)
            break;
        p += u.length;
    }
    return s.left(p - begin(s));
}

QString shownText(const QString &s)
{
    QString shown = s;
    shown.removeIf([](QChar c) { return c.unicode() >= 0xF860 && c.unicode() <= 0xF87F; });
    return shown;
}

} // namespace MacJapanese
