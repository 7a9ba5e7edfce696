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
// Nothing is decoded but each date, once.
class RecordWalk
{
public:
    // Calls visit(record, date, rowNumber) for every well-formed record of
    // month, in file order: record views its 160 bytes inside month, date is
    // its date's index for dateText(), and rowNumber counts the well-formed
    // records of that date so far, this one included (from 1). Returns the
    // first record that is not well-formed (Fault::found() false for none).
    // The dates and their counts go on from one call to the next: one walk
    // per month.
    template<typename Visit>
    MonthRecords::Fault walk(QByteArrayView month, Visit &&visit)
    {
        MonthRecords::Fault fault;
        int index = 0;
        for (qsizetype at = 0; at < month.size(); at += SlipRecord::Size) {
            ++index;
            const QByteArrayView record = month.sliced(at);
            const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
            if (shape != SlipRecord::Shape::WellFormed) {
                if (!fault.found())
                    fault = {index, shape == SlipRecord::Shape::Cut};
                continue;
            }
            const int date = dateOf(record.data() + 1);
            visit(record.first(SlipRecord::Size), date, ++m_rows[size_t(date)]);
        }
        return fault;
    }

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
};
