/*
 * Caches decoded texts in an open-addressing table: m_keys and m_texts grow in insertion order,
 * and each slot holds a text's index plus the high 32 bits of its hash as a quick filter before
 * the bytes are compared. grow rebuilds the slots from m_keys alone, since every stored key is
 * distinct.
 */
#include "storage/FieldTexts.h"

#include <cstring>

namespace {

constexpr size_t kFirstSlots = 16;

quint64 mixed(quint64 h)
{
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
}

// Fields are a few dozen bytes: read a word at a time, the last word
// overlapping the one before rather than assembled byte by byte.
quint64 hashOf(const char *bytes, int width)
{
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    quint64 h = quint64(width) * kMultiplier;
    // Short fields are packed into one word with the first byte lowest, so a 3-byte field fills
    // the low 24 bits.
    if (width < 8) {
        quint64 word = 0;
        for (int i = 0; i < width; ++i)
            word |= quint64(quint8(bytes[i])) << (8 * i);
        return mixed((h ^ word) * kMultiplier);
    }
    int at = 0;
    quint64 word;
    for (; at + 8 <= width; at += 8) {
        std::memcpy(&word, bytes + at, 8);
        h = mixed((h ^ word) * kMultiplier);
    }
    // For a 12-byte field the loop reads bytes 0-7 and this reads bytes 4-11.
    if (at < width) {
        std::memcpy(&word, bytes + width - 8, 8);
        h = mixed((h ^ word) * kMultiplier);
    }
    return h;
}

} // namespace

FieldTexts::FieldTexts(int width, Decode decode, int capacity)
    : m_width(width), m_decode(decode), m_capacity(capacity)
{
}

QString FieldTexts::textOf(QByteArrayView field)
{
    if (m_slots.empty()) {
        // A capacity of 0 or less never allocates slots and decodes every field.
        if (m_capacity <= 0)
            return m_decode(field);
        m_slots.resize(kFirstSlots);
    }
    const quint64 h = hashOf(field.data(), m_width);
    const auto hash = quint32(h >> 32);
    const size_t mask = m_slots.size() - 1;
    size_t at = size_t(h) & mask;
    for (;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        // Probing ends at an empty slot, which always exists because the table is kept at most
        // half full.
        if (slot.text < 0)
            break;
        if (slot.hash == hash
            && std::memcmp(m_keys.data() + size_t(slot.text) * size_t(m_width), field.data(), size_t(m_width)) == 0)
            return m_texts[size_t(slot.text)];
    }
    QString text = m_decode(field);
    if (int(m_texts.size()) >= m_capacity)
        return text;
    m_slots[at] = {hash, int(m_texts.size())};
    m_keys.insert(m_keys.end(), field.data(), field.data() + m_width);
    m_texts.push_back(text);
    // With 16 slots the ninth stored text makes 18 > 16 and doubles the table to 32.
    if (m_texts.size() * 2 > m_slots.size())
        grow();
    return text;
}

void FieldTexts::grow()
{
    std::vector<Slot> grown(m_slots.size() * 2);
    const size_t mask = grown.size() - 1;
    for (size_t text = 0; text < m_texts.size(); ++text) {
        const quint64 h = hashOf(m_keys.data() + text * size_t(m_width), m_width);
        size_t at = size_t(h) & mask;
        while (grown[at].text >= 0)
            at = (at + 1) & mask;
        grown[at] = {quint32(h >> 32), int(text)};
    }
    m_slots = std::move(grown);
}
