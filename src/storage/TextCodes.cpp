/*
 * Builds, from a folded search text, the MacJapanese codes of its rarest character and tests a
 * 48-byte window of record bytes for them. The constructor fills the tables once. startsIn marks
 * the candidate first bytes across the whole window, and mayHold checks one field's share of those
 * marks against the single-byte codes and the sorted double-byte codes.
 */
#include "storage/TextCodes.h"

#include "storage/SearchFold.h"

#include <QList>
#include <QtAlgorithms>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TextCodes::TextCodes(const QString &folded)
{
    QList<QByteArray> rarest;
    for (const QChar c : folded) {
        if (c == QChar::ReplacementCharacter)
            continue;
        QList<QByteArray> codes = SearchFold::codesFor(c.unicode());
        // The first character counted always sets rarest, and a tie keeps the earlier one: code
        // counts 3, 1, 2 keep the second character's codes.
        if (!m_any || codes.size() < rarest.size()) {
            m_any = true;
            rarest = std::move(codes);
        }
    }
    for (const QByteArray &code : std::as_const(rarest)) {
        const auto first = quint8(code.front());
        if (!m_startsWith[first])
            m_firstBytes.append(char(first));
        m_startsWith[first] = true;
        if (code.size() == 1)
            m_singleByte[first] = true;
        else
            m_doubleByte.push_back(quint16(first << 8 | quint8(code[1])));
    }
    // Sorted so that mayHold can binary-search it.
    std::sort(m_doubleByte.begin(), m_doubleByte.end());
}

quint64 TextCodes::startsIn(const char *window) const
{
#if defined(__SSE2__)
    // Codes start with a few bytes (six at most): each is looked for 16
    // bytes at a time.
    static_assert(WindowBytes == 48);
    const auto *vectors = reinterpret_cast<const __m128i *>(window);
    const __m128i a = _mm_loadu_si128(vectors);
    const __m128i b = _mm_loadu_si128(vectors + 1);
    const __m128i c = _mm_loadu_si128(vectors + 2);
    __m128i inA = _mm_setzero_si128();
    __m128i inB = _mm_setzero_si128();
    __m128i inC = _mm_setzero_si128();
    for (const char first : m_firstBytes) {
        const __m128i each = _mm_set1_epi8(first);
        inA = _mm_or_si128(inA, _mm_cmpeq_epi8(a, each));
        inB = _mm_or_si128(inB, _mm_cmpeq_epi8(b, each));
        inC = _mm_or_si128(inC, _mm_cmpeq_epi8(c, each));
    }
    // Each 16-bit mask becomes 16 bits of the result: window bytes 0–15, 16–31 and 32–47 land in
    // bits 0–47.
    return quint64(quint16(_mm_movemask_epi8(inA))) | quint64(quint16(_mm_movemask_epi8(inB))) << 16
        | quint64(quint16(_mm_movemask_epi8(inC))) << 32;
#else
    quint64 starts = 0;
    for (qsizetype at = 0; at < WindowBytes; ++at) {
        if (m_startsWith[quint8(window[at])])
            starts |= quint64(1) << at;
    }
    return starts;
#endif
}

bool TextCodes::mayHold(const char *window, qsizetype offset, qsizetype width, quint64 starts) const
{
    const QByteArrayView field(window + offset, width);
    // Moves the field's bits down to bit 0 and drops any beyond width: offset 10 and width 5 keep
    // window bits 10–14 as bits 0–4.
    starts = (starts >> offset) & ((quint64(1) << width) - 1);
    for (; starts != 0; starts &= starts - 1) {
        const qsizetype at = qCountTrailingZeroBits(starts);
        const auto first = quint8(field[at]);
        if (m_singleByte[first])
            return true;
        // A first byte in the field's last position has no second byte inside the field, so it
        // cannot start a double-byte code.
        if (at + 1 < field.size()
            && std::binary_search(m_doubleByte.cbegin(), m_doubleByte.cend(), quint16(first << 8 | quint8(field[at + 1]))))
            return true;
    }
    return false;
}
