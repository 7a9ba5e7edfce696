/*
 * Resolves date bytes that missed their slot: the hash finds or adds the date, decoding its text
 * once, and an empty slot takes it.
 */
#include "storage/RecordWalk.h"

#include "platform/MacJapanese.h"

int RecordWalk::dateMissingFrom(Slot &slot, const char *day)
{
    // A view of day without a copy, enough for the lookup; the insert copies the bytes because day
    // points into the caller's piece.
    const QByteArray key = QByteArray::fromRawData(day, SlipRecord::DateWidth);
    auto found = m_index.constFind(key);
    if (found == m_index.constEnd()) {
        found = m_index.insert(QByteArray(day, SlipRecord::DateWidth), int(m_dateTexts.size()));
        m_dateTexts.push_back(MacJapanese::decode(key).trimmed());
        m_rows.push_back(0);
    }
    // The slot stays with the first date that took it.
    if (slot.date < 0) {
        std::memcpy(slot.day, day, SlipRecord::DateWidth);
        slot.date = *found;
    }
    return *found;
}
