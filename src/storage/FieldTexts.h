#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// The decoded texts of one kind of record field, each decoded once and then
// shared by every field that holds the same bytes. The rows of a month
// repeat their titles, account numbers, marks and amounts: a row that shares
// a string spares its decoding, its allocation and, later, its freeing, which
// in a month of many rows costs more than the decoding itself.
//
// Bounded: it keeps at most capacity texts (the first ones met); a field
// whose text it has no room for is decoded alone, each time. A month where
// nothing repeats so costs a table of capacity texts, however large the month.
class FieldTexts
{
public:
    // How a field's bytes become its text (SlipRecord::cellText, ...).
    using Decode = QString (*)(QByteArrayView field);

    static constexpr int kDefaultCapacity = 4096;

    // width: the field's bytes (MacJapanese bytes, blanks and all).
    FieldTexts(int width, Decode decode, int capacity = kDefaultCapacity);

    // decode(field), field being width bytes; the string is the one given
    // for the same bytes before, while the table holds it.
    QString textOf(QByteArrayView field);

    // The texts kept so far, never more than the capacity.
    int size() const { return int(m_texts.size()); }

private:
    struct Slot
    {
        quint32 hash = 0;
        int text = -1; // index into m_texts; -1 for an empty slot
    };

    void grow();

    int m_width;
    Decode m_decode;
    int m_capacity;
    std::vector<char> m_keys; // m_width bytes per text, in the order of m_texts
    std::vector<QString> m_texts;
    // Open addressing, a power of two long and at most half full.
    std::vector<Slot> m_slots;
};
