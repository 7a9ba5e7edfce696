#pragma once

#include "storage/SlipRow.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The import of output slips: another program leaves one file per date,
// "振替伝票" followed by YYYY/MM/DD, in the output-slip folder. Importing a
// date takes that file's records of the date as slip rows, keeps a stamped
// copy in the copy folder and moves the file, stamped, into the done folder,
// so that each file is imported once. On disk every "/" of a name is ":".
class OutputSlipImport
{
public:
    static QString outputFolderName(); // "出力された振替伝票"
    static QString doneFolderName();   // "出力された振替伝票（済）"
    static QString copyFolderName();   // "出力された振替伝票（コピー）"
    // "振替伝票" followed by date, with its "/".
    static QString fileName(const QString &date);
    // "-", day, "/", hour, minute, second, "R", without leading zeros:
    // 2008/04/12 09:05:07 gives "-12/957R".
    static QString stamp(const QDateTime &moment);
    // The message shown when the copy folder cannot be found.
    static QString copyFolderMissingMessage();

    struct Result
    {
        // The last grid row holding a slip row after the import: rowCount plus
        // the rows taken; rowCount when the file was read but not taken; 0
        // when there is no output-slip file for the date or it cannot be read.
        int lastRow = 0;
        // The rows of the date in file order, for grid rows rowCount + 1 on:
        // texts trimmed, amounts right-justified in 13 MacJapanese bytes.
        QList<SlipRow> rows;
        // True when the rows were taken and the file moved into the done folder.
        bool imported = false;
        // Empty, or the Japanese text the caller shows in a message box (the
        // import itself shows nothing). Set both when the import is refused
        // and when it went on with a remark (missing copy folder, cut last record).
        QString message;
    };

    // Imports the output-slip file of date (YYYY/MM/DD). appFolder is the
    // application folder's disk path; rowCount the rows already in the grid;
    // capacity the grid's rows; moment the one time the stamp is made from;
    // kamokuNumber gives the account number of a title (empty text when
    // unknown) for records whose number is blank.
    //
    // Makes the done, copy and output folders in that order. The whole file is
    // read and checked before anything is copied or moved: when rowCount plus
    // its rows of the date would pass capacity, or the stamped name exists in
    // the copy or the done folder, nothing is imported and the file stays where
    // it is. A copy folder that cannot be made is reported and the import goes
    // on. A copy or move that fails leaves the file in place and takes no rows.
    static Result importForDate(const QString &appFolder, const QString &date, int rowCount,
                                int capacity, const QDateTime &moment,
                                const std::function<QString(const QString &title)> &kamokuNumber);
};
