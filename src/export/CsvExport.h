#pragma once

#include "slip/Amount.h"
#include "slip/SlipRow.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace FileOps {
class AtomicStream;
}

// The month files of a range of months as one CSV file, for another program:
// every slip of the range, the days in date order, the rows of a day in the
// order of its month file. Missing month files are skipped.
//
// Two formats:
// - YayoiImport: 弥生会計's import format (its published 弥生インポート形式),
//   25 fields a line, CP932, CRLF, no header. Each day's slip is one 振替伝票
//   of as many lines as it has rows. The fields, in order:
//    1 識別フラグ   2111 for a one-row day, else 2110 first, 2100 between,
//                  2101 last: the lines of one voucher
//    2 伝票No.      empty: 弥生 numbers the vouchers itself, so that no
//                  number can meet one already in its books
//    3 決算         empty: an ordinary entry, not a closing one
//    4 取引日付     YYYY/MM/DD
//    5 借方勘定科目 the debit title; empty on a blank side
//    6 借方補助科目, 7 借方部門, 8 借方税区分: empty (this program keeps none)
//    9 借方金額     plain digits, the amount Amount::ofCell reads; 0 on a
//                  blank side (弥生 wants an amount on every line)
//   10 借方税金額   empty
//   11-16           the same for the credit side
//   17 摘要         the description, then a full-width space and the mark
//                  when the row has one
//   18 番号, 19 期日 empty (a bill's number and due date)
//   20 タイプ       3, 振替伝票 (0 would be an entry of 弥生's journal
//                  book, against the flags that make the lines a voucher's)
//   21 生成元, 22 仕訳メモ: empty
//   23 付箋1, 24 付箋2: 0, no sticky note
//   25 調整         "no"
//   弥生 refuses a voucher whose debit and credit totals differ, and an
//   amount below 0 or of more than kYayoiAmountDigits digits:
//   yayoiRefusals lists them, with the characters CP932 cannot hold, so
//   that the user is asked before such a file is written.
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

    // The most digits 弥生 takes in an amount.
    static constexpr int kYayoiAmountDigits = 9;

    // Something of a YayoiImport file that 弥生会計 refuses, or (characters)
    // cannot be written as it is.
    struct Refusal
    {
        enum class Kind {
            Unbalanced,      // the day's debit and credit totals differ
            NegativeAmount,  // an amount below 0
            AmountTooLong,   // an amount of more than kYayoiAmountDigits digits
            Unrepresentable, // text CP932 cannot hold, written as "?"
        };
        enum class Side { None, Debit, Credit };

        Kind kind = Kind::Unbalanced;
        QString date = {};           // YYYY/MM/DD
        int row = 0;                 // the row of the slip of date, from 1; 0 for an unbalanced day
        Side side = Side::None;      // NegativeAmount, AmountTooLong: the amount's column
        Amount amount = {};          // NegativeAmount, AmountTooLong: the amount written
        Amount debitTotal = {};      // Unbalanced: the day's totals
        Amount creditTotal = {};
        QString characters = {};     // Unrepresentable: each character without a code, in order of the row's fields

        friend bool operator==(const Refusal &, const Refusal &) = default;
    };

    struct Content
    {
        // The whole file (build; write leaves it empty). Characters CP932
        // cannot hold are "?".
        QByteArray bytes;
        int days = 0; // slips (days) written
        int rows = 0; // rows written
        // One Japanese sentence per month file whose records were not all
        // exported: it could not be read whole (what could be read is in
        // bytes), or it holds records dated outside its month.
        QStringList damage;
        // What 弥生 refuses of the YayoiImport file, or characters written
        // as "?": yayoiRefusals of every day written, in file order.
        QList<Refusal> refusals;
        // The progress callback asked to stop: bytes is incomplete.
        bool cancelled = false;
        // Non-empty when nothing could be made (no CP932 converter) or the
        // file written refused the bytes: the text to show.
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

    // The same bytes written into file (open) as they are made, a month at a
    // time, so that a range of years takes the memory of one month; bytes
    // stays empty. A write that fails stops the export, error saying why.
    // file is not committed: the caller commits it once the user has
    // accepted what the export found (damage, refusals), or lets it go.
    static Content write(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth,
                         Format format, FileOps::AtomicStream &file, const Progress &progress = {});

    // What 弥生 refuses of the slip of date, rows (its rows in order) as the
    // YayoiImport format writes it: first the day when its debit and credit
    // totals differ, then row by row a negative amount and an amount of more
    // than kYayoiAmountDigits digits (debit, then credit), then the
    // characters missing holds for the row (missing[i] for row i + 1: those
    // Cp932Encoder found without a code in the row's line; a row past the
    // end of missing has none). Amounts are read as Amount::ofCell reads
    // them, which is how they are written. Empty when 弥生 takes the day.
    static QList<Refusal> yayoiRefusals(const QString &date, const QList<SlipRow> &rows,
                                        const QStringList &missing = {});

    // The question to ask before a file with refusals (not empty) is
    // written: the first of them line by line, the number of the others,
    // what writing it does; "yes" writes it as it is.
    static QString refusalQuestion(const QList<Refusal> &refusals);

    // Puts bytes into the file at path (a disk path): the new file replaces
    // an old one in one step, or the old one stays as it was. Empty on
    // success, else the Japanese message to show.
    static QString writeFile(const QString &path, const QByteArray &bytes);

private:
    // build without file, write with it.
    static Content make(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth, Format format,
                        FileOps::AtomicStream *file, const Progress &progress);
};
