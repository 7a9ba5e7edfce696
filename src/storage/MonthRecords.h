#pragma once

#include "slip/SlipLayout.h"
#include "slip/SlipRow.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// The content of a month's slip file: slip records (SlipRecord, 160 bytes)
// back to back, the records of every date of the month mixed in the order
// they were saved. The slip of a date is the sequence of records that carry
// its date, in file order. These functions read and compose such content in
// memory; they open no file (MonthFile does).
//
// Records stay 160 bytes apart whatever they hold, so a record that is not
// well-formed hides none of those after it.
namespace MonthRecords {

// Records a month may hold after a save.
inline constexpr int MaxRecords = 15000;
// Rows of one slip (the grid's capacity).
inline constexpr int MaxRows = SlipLayout::kRows;

// date as a record stores it and as messages show it: "2001/09/03".
QString dateText(const QDate &date);

// The first record of a month that is not well-formed.
struct Fault
{
    int record = 0;   // its place in the month, from 1; 0 when there is none
    bool cut = false; // the content ends inside it; otherwise it holds a length byte the form does not allow
    bool found() const { return record > 0; }
    // The Japanese sentence that says so of the file named file (the name the
    // user knows), e.g. "「振伝2001/09」は3件目の記録の途中で終わっています。"
    QString message(const QString &file) const;
};

// One record of a month, with where the slip shows it.
struct DatedRow
{
    QString date;  // YYYY/MM/DD as stored, blanks trimmed (a file may hold anything there)
    int rowNumber; // the row of the slip of date that shows it, from 1
    SlipRow row;   // row.source holds the record's 160 bytes
};

struct Scan
{
    // The well-formed records (with keep, those it kept), in file order.
    QList<DatedRow> records;
    Fault fault;
};

// Whether each row read keeps its record's bytes in row.source.
enum class Sources { Kept, Left };

// Every record of month. With keep, records holds only the well-formed
// records for which keep(the record's 160 bytes) is true, and only those are
// decoded; row numbers still count every well-formed record of their date.
// A reader that wants a few records of a month (the search) so skips
// decoding all the others. With Sources::Left, row.source stays empty: a
// reader that only shows the rows spares a copy of each record.
Scan scan(QByteArrayView month, const std::function<bool(QByteArrayView record)> &keep = {},
          Sources sources = Sources::Kept);

struct DateRows
{
    // Every well-formed record of the date, in file order; may be more than
    // MaxRows. Each row's source holds its record's 160 bytes.
    QList<SlipRow> rows;
    Fault fault; // the first record of any date that is not well-formed
};

// The slip of date in month.
DateRows rowsOfDate(QByteArrayView month, const QDate &date);

// The slip of one date gathered from a month given piece by piece (a file
// read a block at a time, so that a month of any size passes through one
// small buffer): every record is checked and its date compared as bytes,
// and only the records of the date are kept, to be decoded by take().
class DateGatherer
{
public:
    explicit DateGatherer(const QDate &date);

    // The month's next bytes. Every piece but the last holds whole records
    // (a multiple of SlipRecord::Size bytes): a record cut between two
    // pieces would be taken for a record the month ends inside.
    void add(QByteArrayView piece);

    // The slip of date in the pieces given, as rowsOfDate gives it. The
    // gatherer is empty afterwards.
    DateRows take();

private:
    QByteArray m_date;    // the date field's 10 bytes as a save writes them
    QByteArray m_ofDate;  // the date's records, 160 bytes each, back to back
    Fault m_fault;
    int m_records = 0;    // records seen so far, well-formed or not
};

struct ComposeOptions
{
    // Called once per record of the month and once per row visited, with the
    // steps done so far and the steps of the whole composition (the records
    // counted as whole 160 bytes). May be empty.
    std::function<void(int done, int total)> progress;
    // Records that are not well-formed are left out and counted instead of
    // refusing the composition.
    bool dropDamaged = false;
    // Records the month may hold after the composition (TooManyRecords).
    // Only a benchmark of months larger than a user may keep raises it.
    int maxRecords = MaxRecords;
};

// Why a composition was refused; the first that applies, in this order.
enum class Refusal {
    None,
    DamagedRecord,     // fault: a record that is not well-formed (only without dropDamaged)
    TooManyRowsOfDate, // count: the month holds more than MaxRows records of the date, which no slip could show whole
    FieldTooWide,      // row and field: a text wider than its field in the record
    TooManyRecords,    // count: the records the month would hold, more than maxRecords (MaxRecords)
};

struct Composition
{
    Refusal refusal = Refusal::None;
    Fault fault;
    int count = 0;
    int row = 0;    // the grid row, from 1
    QString field;  // the field's Japanese name, as SlipRecord::fromRow gives it
    // The new content of the month; empty when refused.
    QByteArray content;
    // content is byte for byte the month that was given.
    bool unchanged = false;
    // Records left out because they are not well-formed (dropDamaged).
    int damagedRecords = 0;

    bool ok() const { return refusal == Refusal::None; }
};

// The content of month after the slip of date is replaced by rows (grid rows
// 1..n in order; a row whose description is blank, half- or full-width
// blanks only, is not saved; gaps do not matter). Other dates' records keep
// their order and their bytes, their tail put in the form the file format
// fixes (SlipRecord::fixTail); the rows follow as records made by
// SlipRecord::fromRow (a row read from a record keeps the bytes of its
// unchanged fields; a new row gets department code "1"), with the account
// numbers accountNumberOf(title) gives (empty text: a blank number; with no
// accountNumberOf, the rows' own debitNumber and creditNumber).
//
// month is taken over and becomes the new content in place: a caller that
// reads the file with room for the rows behind it spares a copy of the month.
Composition compose(QByteArray month, const QDate &date, const QList<SlipRow> &rows,
                    const std::function<QString(const QString &title)> &accountNumberOf,
                    const ComposeOptions &options = {});

} // namespace MonthRecords
