#pragma once

#include <QByteArray>
#include <QString>

struct ReportTable;

// A report as a CSV file: the table alone, for a spreadsheet. Writing the
// file is CsvExport::writeFile's.
namespace ReportCsv {

enum class Encoding { Utf8, ShiftJis };

struct Content
{
    QByteArray bytes; // the whole file
    // ShiftJis: each character CP932 cannot hold, written as "?", in order;
    // empty otherwise.
    QString missing;
    // Non-empty when nothing could be made (no CP932 converter): the Japanese
    // text to show.
    QString error;
};

// The header line (the columns' captions), then one line per row; CRLF after
// every line. Utf8: UTF-8 with a byte-order mark (spreadsheets on Windows
// recognise UTF-8 by it). ShiftJis: CP932 (Cp932Encoder), no byte-order mark.
// Every line has one field per column: a short row ends in empty fields, and
// cells beyond the columns are left out. Amount columns: the shown text
// without its thousands separators and blanks ("-1,234" -> "-1234", empty
// stays empty), as the month export writes amounts. A field is quoted
// (double quotes, inner quotes doubled) only when it holds a comma, a double
// quote or a line break, as in the month export. The title, the heading and
// the notes are not written: the file is the table alone.
Content build(const ReportTable &table, Encoding encoding);

// The same table as the clipboard carries it to a spreadsheet: the captions,
// then the rows, as tab-separated lines (TabSeparated::line), amounts in
// plain digits as in the file.
QString tabSeparated(const ReportTable &table);

} // namespace ReportCsv
