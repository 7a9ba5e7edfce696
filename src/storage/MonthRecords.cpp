#include "storage/MonthRecords.h"

#include "storage/RecordWalk.h"
#include "storage/SlipRecord.h"
#include "storage/SlipRowReader.h"
#include "text/Format.h"

#include <cstring>
#include <utility>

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

Scan scan(QByteArrayView month, const std::function<bool(QByteArrayView record)> &keep, Sources sources)
{
    Scan result;
    RecordWalk walk;
    SlipRowReader reader;
    // Room for every record even with a filter: the pages of a large block
    // that no record fills are never touched, and growing the list as it
    // fills would copy it again and again.
    result.records.reserve(month.size() / SlipRecord::Size);
    walk.walk(month, [&](QByteArrayView record, int date, int rowNumber) {
        if (keep && !keep(record))
            return;
        DatedRow dated{walk.dateText(date), rowNumber, reader.rowAt(record)};
        if (sources == Sources::Kept)
            dated.row.source = record.toByteArray();
        result.records.append(std::move(dated));
    });
    result.fault = walk.fault();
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
    SlipRowReader reader;
    for (qsizetype at = 0; at < ofDate.size(); at += SlipRecord::Size) {
        const QByteArrayView record = QByteArrayView(ofDate).sliced(at, SlipRecord::Size);
        result.rows.append(reader.rowAt(record));
        result.rows.last().source = record.toByteArray();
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
