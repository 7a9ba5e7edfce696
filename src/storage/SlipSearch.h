#pragma once

#include "slip/SlipRow.h"
#include "storage/MonthFile.h"
#include "storage/TextCodes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class RecordWalk;

// Finds rows of the month files by their text, account and amount, one month
// file at a time (read with MonthFile::readMonthInBlocks, which creates
// nothing).
//
// Text is compared folded (see folded()): full-width and half-width letters,
// digits and katakana are alike, upper and lower case are alike, and blanks
// do not count, so "ＡＢＣ１" finds "abc1" and "売上" finds "売　上".
class SlipSearch
{
public:
    // What a row must have; the criteria that are set must all hold, and an
    // empty text or an amount bound left out asks nothing.
    struct Criteria
    {
        // Found anywhere inside the description or the mark.
        QString text;
        // An account number (digits only: the number, leading zeros aside)
        // or an account title (the whole title), on the debit or the credit side.
        QString account;
        // Amount bounds, both included, on the debit or the credit amount; an
        // exact amount is both bounds at once. Empty amount cells never match.
        std::optional<double> amountFrom;
        std::optional<double> amountTo;

        bool isEmpty() const;
    };

    // A row found, with where the slip shows it: its date (YYYY/MM/DD as
    // stored), its row of that date's slip (from 1) and its texts; the
    // record's bytes (row.source) are not kept.
    using Match = MonthFile::DatedRow;

    struct MonthResult
    {
        QDate month; // the first day of the month searched
        bool fileExists = false;
        // The file could not be read whole: the records that could be read
        // were still searched. message says what went wrong (Japanese).
        bool damaged = false;
        QString message;
        // By date, then by row.
        QList<Match> matches;
    };

    explicit SlipSearch(const Criteria &criteria);

    // True when the well-formed record at record[0] meets the criteria. Only
    // the fields the criteria look at are decoded, and only as far as needed.
    bool matches(QByteArrayView record) const;

    // The rows of the month of month (its day does not count) that match.
    // appFolder is the disk path of the application folder.
    MonthResult searchMonth(const QString &appFolder, const QDate &month) const;

    // Searches the months from the month of from to the month of to, both
    // included, oldest first (none when to is before from), and hands each
    // month's result to onMonth as soon as it is read; onMonth returns false
    // to stop there.
    void searchRange(const QString &appFolder, const QDate &from, const QDate &to,
                     const std::function<bool(const MonthResult &)> &onMonth) const;

    // The first days of the months from the month of from to the month of to.
    static QList<QDate> monthsBetween(const QDate &from, const QDate &to);

    // text in the form searches compare (SearchFold::text): NFKC (full-width
    // ASCII and half-width katakana to their usual forms), case-folded, blanks removed.
    static QString folded(const QString &text);

    // An amount as a user types it into a search: digits with optional
    // commas, sign and decimals, full-width digits too; nullopt when the text
    // is not such a number (empty text included).
    static std::optional<double> typedAmount(const QString &typed);

private:
    // A record that matches, and where its slip shows it.
    struct Found
    {
        qsizetype record; // where its 160 bytes lie among those kept
        int date;         // its date's index in the walk (RecordWalk)
        int rowNumber;
    };
    // The rows of found, whose records kept holds, decoded, by date (the
    // dates' texts in order), the rows of one date in file order.
    static QList<Match> rowsInDateOrder(const QByteArray &kept, const std::vector<Found> &found,
                                        const RecordWalk &walk);
    // Each takes the field's bytes as the record stores them.
    bool amountMatches(QByteArrayView field) const;
    bool numberMatches(QByteArrayView field) const;
    bool titleMatches(QByteArrayView field) const;
    bool textMatches(QByteArrayView field) const;
    // Whether the description or the mark of the well-formed record at
    // record holds m_text.
    bool descriptionOrMarkHoldsText(const char *record) const;

    Criteria m_criteria;
    QString m_text; // folded
    // What a field's bytes must hold to contain m_text.
    TextCodes m_textCodes;
    QString m_accountTitle;  // folded; empty when an account number is asked
    QString m_accountNumber; // digits without leading zeros; empty when a title is asked
    bool m_byAccount = false;
    bool m_byAmount = false;
    // The amount bounds, an infinity where there is none.
    double m_amountFrom = 0.0;
    double m_amountTo = 0.0;
};
