#pragma once

#include "storage/MonthRecords.h"
#include "storage/SlipRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <cstring>
#include <vector>

// A month's content (MonthRecords) walked record by record, in file order,
// each well-formed record with the row of its date's slip that shows it:
// what a reader of whole months does before it decodes the records it keeps.
// Nothing is decoded but each date, once. One walk per month.
class RecordWalk
{
public:
    // Calls visit(record, date, rowNumber) for every well-formed record of
    // piece, in file order: record views its 160 bytes inside piece, date
    // is its date's index for dateText(), and rowNumber counts the
    // well-formed records of that date so far, this one included (from 1).
    // A month may come in pieces, one call each, in file order: every piece
    // but the last holds whole records (a record cut between two pieces
    // would be taken for a record the month ends inside).
    template<typename Visit>
    void walk(QByteArrayView piece, Visit &&visit)
    {
        for (qsizetype at = 0; at < piece.size(); at += SlipRecord::Size) {
            ++m_records;
            const QByteArrayView record = piece.sliced(at);
            const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
            if (shape != SlipRecord::Shape::WellFormed) {
                if (!m_fault.found())
                    m_fault = {m_records, shape == SlipRecord::Shape::Cut};
                continue;
            }
            const int date = dateOf(record.data() + 1);
            visit(record.first(SlipRecord::Size), date, ++m_rows[size_t(date)]);
        }
    }

    // The first record walked that is not well-formed (found() false for none).
    const MonthRecords::Fault &fault() const { return m_fault; }

    // The text of a date met by the walk: its 10 bytes as stored, decoded
    // and trimmed of blanks. Bytes that differ are dates of their own even
    // where their texts are alike.
    const QString &dateText(int date) const { return m_dateTexts[size_t(date)]; }
    // The dates met so far; their indexes run from 0 to dateCount() - 1.
    int dateCount() const { return int(m_dateTexts.size()); }

private:
    // A month holds a few dozen dates, written "YYYY/MM/DD", whose last two
    // bytes tell them apart: most records find their date in one
    // comparison, and only dates whose slot another took (dates from
    // elsewhere in a damaged file) go through the hash.
    struct Slot
    {
        char day[SlipRecord::DateWidth];
        int date = -1;
    };

    // The index of the date whose 10 bytes are at day.
    int dateOf(const char *day)
    {
        Slot &slot = m_slots[(quint8(day[8]) & 0x0F) << 4 | (quint8(day[9]) & 0x0F)];
        if (slot.date >= 0 && std::memcmp(slot.day, day, SlipRecord::DateWidth) == 0)
            return slot.date;
        return dateMissingFrom(slot, day);
    }
    int dateMissingFrom(Slot &slot, const char *day);

    std::array<Slot, 256> m_slots{};
    QHash<QByteArray, int> m_index;
    std::vector<QString> m_dateTexts;
    std::vector<int> m_rows; // by date
    int m_records = 0;       // walked so far, well-formed or not
    MonthRecords::Fault m_fault;
};
