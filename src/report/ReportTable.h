#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A report as rows of text: what a report window shows, and what is printed
// and exported of it. Every figure is already text here, so the screen, the
// page and the CSV file show the same thing.
struct ReportTable
{
    enum class Align { Left, Right, Centre };

    struct Column
    {
        QString caption;           // the header, e.g. "借方合計"
        Align align = Align::Left;
        // The cells are amounts as shown ("-1,234,567", or empty); a CSV
        // file carries them as plain digits ("-1234567").
        bool amount = false;
        // Width on the printed page, in the ruled table's units (see
        // TablePrinter: a column is two units wider than this).
        int printUnits = 0;
    };

    // "勘定科目別集計", "元帳".
    QString title;
    // Lines that say what the report covers, printed under the title on
    // every page: "期間　2001年9月〜2001年10月", "勘定科目　101 現金".
    QStringList heading;
    // Sentences the reader must see before the figures (a month that could
    // not be read whole, dates whose slips do not balance), printed above
    // the table on the first page. May be empty.
    QStringList notes;
    QList<Column> columns;
    // Cells in column order; a row shorter than the columns has empty cells.
    QList<QStringList> rows;
};
