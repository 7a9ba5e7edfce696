#include "storage/MonthRecords.h"

#include "platform/MacJapanese.h"
#include "storage/SlipRecord.h"
#include "text/Format.h"

#include <QHash>

#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace MonthRecords {

namespace {

// The date field of the records of date, its 10 bytes as a save writes them.
QByteArray dateBytes(const QDate &date)
{
    return Format::rightJustifiedBytes(dateText(date), SlipRecord::DateWidth);
}

Fault faultOf(SlipRecord::Shape shape, int record)
{
    return {record, shape == SlipRecord::Shape::Cut};
}

} // namespace

QString dateText(const QDate &date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

QString Fault::message(const QString &file) const
{
    const QString quoted = QStringLiteral("「%1」").arg(file);
    if (cut)
        return QStringLiteral("%1は%2件目の記録の途中で終わっています。").arg(quoted).arg(record);
    return QStringLiteral("%1の%2件目の記録は正しい形をしていません。").arg(quoted).arg(record);
}

namespace {

// The records of each date met so far, keyed by the date's bytes as stored,
// each with its decoded text. A month holds a few dozen dates, written
// "YYYY/MM/DD", whose last two bytes tell them apart: most records find their
// date in one comparison, and only dates whose slot another took (dates from
// elsewhere in a damaged file) go through the hash.
class DateRowCounts
{
public:
    struct Count
    {
        QString date;
        int rows = 0;
    };

    // The count of the date whose 10 bytes are at day.
    Count &of(const char *day)
    {
        Slot &slot = m_slots[(quint8(day[8]) & 0x0F) << 4 | (quint8(day[9]) & 0x0F)];
        if (slot.count >= 0 && std::memcmp(slot.day, day, SlipRecord::DateWidth) == 0)
            return m_counts[slot.count];
        const QByteArray key = QByteArray::fromRawData(day, SlipRecord::DateWidth);
        auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            found = m_index.insert(QByteArray(day, SlipRecord::DateWidth), int(m_counts.size()));
            m_counts.push_back({MacJapanese::decode(key).trimmed(), 0});
        }
        if (slot.count < 0) {
            std::memcpy(slot.day, day, SlipRecord::DateWidth);
            slot.count = *found;
        }
        return m_counts[size_t(*found)];
    }

private:
    struct Slot
    {
        char day[SlipRecord::DateWidth];
        int count = -1;
    };
    std::array<Slot, 256> m_slots{};
    QHash<QByteArray, int> m_index;
    std::vector<Count> m_counts;
};

} // namespace

Scan scan(QByteArrayView month, const std::function<bool(QByteArrayView record)> &keep, Sources sources)
{
    Scan result;
    DateRowCounts rowsOfDate;
    // Room for every record even with a filter: the pages of a large block
    // that no record fills are never touched, and growing the list as it
    // fills would copy it again and again.
    result.records.reserve(month.size() / SlipRecord::Size);
    QByteArrayView previous;
    int index = 0;
    for (qsizetype at = 0; at < month.size(); at += SlipRecord::Size) {
        ++index;
        const QByteArrayView record = month.sliced(at);
        const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
        if (shape != SlipRecord::Shape::WellFormed) {
            if (!result.fault.found())
                result.fault = faultOf(shape, index);
            previous = {};
            continue;
        }
        const QByteArrayView whole = record.first(SlipRecord::Size);
        // A month holds a few dozen dates: each is decoded once, not once
        // for each record.
        DateRowCounts::Count &ofDate = rowsOfDate.of(whole.data() + 1);
        const int rowNumber = ++ofDate.rows;
        if (keep && !keep(whole))
            continue;
        const SlipRow *previousRow = result.records.isEmpty() ? nullptr : &result.records.constLast().row;
        DatedRow dated{ofDate.date, rowNumber, SlipRecord::rowAt(whole, previous, previousRow)};
        if (sources == Sources::Kept)
            dated.row.source = whole.toByteArray();
        result.records.append(std::move(dated));
        previous = whole;
    }
    return result;
}

DateRows rowsOfDate(QByteArrayView month, const QDate &date)
{
    DateGatherer gatherer(date);
    gatherer.add(month);
    return gatherer.take();
}

DateGatherer::DateGatherer(const QDate &date)
    : m_date(dateBytes(date))
{
}

void DateGatherer::add(QByteArrayView piece)
{
    for (qsizetype at = 0; at < piece.size(); at += SlipRecord::Size) {
        ++m_records;
        const QByteArrayView record = piece.sliced(at);
        const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
        if (shape == SlipRecord::Shape::WellFormed) {
            if (SlipRecord::hasDate(record, m_date))
                m_ofDate.append(record.first(SlipRecord::Size));
        } else if (!m_fault.found()) {
            m_fault = faultOf(shape, m_records);
        }
    }
}

DateRows DateGatherer::take()
{
    DateRows result;
    result.fault = std::exchange(m_fault, Fault{});
    m_records = 0;
    const QByteArray ofDate = std::exchange(m_ofDate, QByteArray());
    // Decoded only now, so that the rows are made in a list of their final size.
    result.rows.reserve(ofDate.size() / SlipRecord::Size);
    QByteArrayView previous;
    for (qsizetype at = 0; at < ofDate.size(); at += SlipRecord::Size) {
        const QByteArrayView record = QByteArrayView(ofDate).sliced(at, SlipRecord::Size);
        const SlipRow *previousRow = result.rows.isEmpty() ? nullptr : &result.rows.constLast();
        result.rows.append(SlipRecord::rowAt(record, previous, previousRow));
        result.rows.last().source = record.toByteArray();
        previous = record;
    }
    return result;
}

Composition compose(QByteArray month, const QDate &date, const QList<SlipRow> &rows,
                    const std::function<QString(const QString &)> &accountNumberOf,
                    const ComposeOptions &options)
{
    Composition result;
    const auto refused = [&result](Refusal refusal) {
        result.refusal = refusal;
        return std::move(result);
    };
    const int totalSteps = int(month.size() / SlipRecord::Size) + int(rows.size());
    int stepsDone = 0;
    const auto step = [&] {
        ++stepsDone;
        if (options.progress)
            options.progress(stepsDone, totalSteps);
    };
    const QString text = dateText(date);
    const QByteArray day = dateBytes(date);

    // The records carried over move forward over the dropped ones, and the
    // rows are appended behind them.
    month.reserve(month.size() + rows.size() * SlipRecord::Size);
    // Without a copy of the old content, which would cost as much as the
    // composition: the content is the same when every record carried over
    // stays in its place as it was and the date's records, all behind them,
    // are written again as they were.
    bool sameContent = true;
    QByteArray oldRecordsOfDate;
    qsizetype kept = 0;
    int carried = 0;
    int dropped = 0;
    int index = 0;
    char *data = month.data();
    for (qsizetype at = 0; at < month.size(); at += SlipRecord::Size) {
        ++index;
        const QByteArrayView record = QByteArrayView(month).sliced(at);
        const SlipRecord::Shape shape = SlipRecord::shapeAt(record);
        if (shape != SlipRecord::Shape::WellFormed) {
            if (!options.dropDamaged) {
                result.fault = faultOf(shape, index);
                return refused(Refusal::DamagedRecord);
            }
            sameContent = false;
            ++result.damagedRecords;
            step();
            continue;
        }
        if (SlipRecord::hasDate(record, day)) {
            ++dropped;
            if (sameContent && dropped <= MaxRows)
                oldRecordsOfDate.append(record.first(SlipRecord::Size));
        } else {
            if (kept != at) {
                std::memmove(data + kept, data + at, SlipRecord::Size);
                sameContent = false;
            }
            if (SlipRecord::fixTail(data + kept))
                sameContent = false;
            kept += SlipRecord::Size;
            ++carried;
        }
        step();
    }
    month.truncate(kept);
    if (dropped > MaxRows) {
        result.count = dropped;
        return refused(Refusal::TooManyRowsOfDate);
    }

    int added = 0;
    int rowNumber = 0;
    for (const SlipRow &row : rows) {
        step();
        ++rowNumber;
        if (SlipLayout::isBlank(row.description))
            continue;
        SlipRow numbered = row;
        if (accountNumberOf) {
            numbered.debitNumber = accountNumberOf(row.debitTitle);
            numbered.creditNumber = accountNumberOf(row.creditTitle);
        }
        QString tooWide;
        SlipRecord::fromRow(text, numbered, &tooWide).appendTo(month);
        if (!tooWide.isEmpty()) {
            result.row = rowNumber;
            result.field = tooWide;
            return refused(Refusal::FieldTooWide);
        }
        ++added;
    }
    if (carried + added > options.maxRecords) {
        result.count = carried + added;
        return refused(Refusal::TooManyRecords);
    }

    result.unchanged = sameContent && QByteArrayView(month).sliced(kept) == oldRecordsOfDate;
    result.content = std::move(month);
    return result;
}

} // namespace MonthRecords
