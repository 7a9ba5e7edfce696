#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The month files of a range of months as one CSV file, for another program:
// every slip of the range, the days in date order, the rows of a day in the
// order of its month file. Missing month files are skipped.
//
// Two formats:
// - YayoiImport: 弥生会計's import format, 25 fields a line, CP932, CRLF, no
//   header. Each day's slip is one voucher of as many lines as it has rows
//   (識別フラグ 2111 for a one-row day, else 2110 first, 2100 between, 2101
//   last). 伝票No. is left empty, so that 弥生 numbers the vouchers itself
//   and no number can meet one already in its books. 摘要 is the
//   description, followed by a full-width space and the mark when the row
//   has one. A blank side has an empty account and amount 0; amounts are
//   plain digits (no separators); 税区分 and 税金額 are empty; タイプ 0,
//   付箋1 and 付箋2 0, 調整 "no".
// - SpreadsheetUtf8: UTF-8 with a byte-order mark (by which spreadsheets on
//   Windows recognise UTF-8), CRLF, a header line 日付, 行, 借方金額,
//   借方科目, 借方科目番号, 適用, 記号, 貸方科目, 貸方科目番号, 貸方金額,
//   then one line per row with the row's number in its slip. Amounts are
//   plain digits; a blank amount stays empty; the texts are as stored.
//
// Both quote a field (in double quotes, an inner quote doubled) only when it
// holds a comma, a double quote or a line break.
class CsvExport
{
public:
    enum class Format { YayoiImport, SpreadsheetUtf8 };

    // A row with text that CP932 cannot hold (written as "?" instead).
    struct Unrepresentable
    {
        QString date;       // YYYY/MM/DD
        int row = 0;        // the row of the slip of date, from 1
        QString characters; // each character without a code, in order of the row's fields
    };

    struct Content
    {
        // The whole file. Characters CP932 cannot hold are "?".
        QByteArray bytes;
        int days = 0; // slips (days) written
        int rows = 0; // rows written
        // One Japanese sentence per month file whose records were not all
        // exported: it could not be read whole (what could be read is in
        // bytes), or it holds records dated outside its month.
        QStringList damage;
        // Rows of the YayoiImport format that lost characters, in file order.
        QList<Unrepresentable> unrepresentable;
        // The progress callback asked to stop: bytes is incomplete.
        bool cancelled = false;
        // Non-empty when nothing could be made (no CP932 converter): the text to show.
        QString error;
    };

    // Called with the steps done and the steps of the whole export, from 0
    // to total; returning false stops the export.
    using Progress = std::function<bool(int done, int total)>;

    // The months from firstMonth to lastMonth (only year and month count;
    // none when lastMonth is before firstMonth) from the month files of the
    // application folder appFolder (disk path). Reads each month file once
    // and creates nothing.
    static Content build(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth,
                         Format format, const Progress &progress = {});

    // Puts bytes into the file at path (a disk path): the new file replaces
    // an old one in one step, or the old one stays as it was. Empty on
    // success, else the Japanese message to show.
    static QString writeFile(const QString &path, const QByteArray &bytes);
};
