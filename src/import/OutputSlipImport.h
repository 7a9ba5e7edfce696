#pragma once

#include "slip/SlipRow.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The import of output slips: another program leaves one file per date,
// "振替伝票" followed by YYYY/MM/DD, in the output-slip folder. Importing a
// date takes that file's records of the date as slip rows, keeps a stamped
// copy in the copy folder and moves the file, stamped, into the done folder,
// so that each file is imported once. On disk every "/" of a name is ":".
//
// The import comes in two steps, so that the file leaves the output folder
// only together with the save that puts its rows into a month file:
// readForDate reads the file and makes the copy, and returns the rows with a
// PendingMove; moveToDone(pending) moves the file into the done folder, and
// moveBack(pending) returns it to the output folder when the save that moved
// it does not complete.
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

    // The move of a read output-slip file into the done folder, still to be
    // made. Empty (isEmpty()) when there is nothing to move.
    struct PendingMove
    {
        // Disk path of the file in the output-slip folder.
        QString source;
        // Disk path of its stamped name in the done folder.
        QString destination;
        // SHA-256 of the bytes the rows were read from, so that a file
        // rewritten after it was read is not moved in place of the one read;
        // empty: not checked.
        QByteArray digest;

        bool isEmpty() const { return source.isEmpty(); }
    };

    struct Result
    {
        // The last grid row holding a slip row after the import: rowCount plus
        // the rows taken; rowCount when the file was read but not taken; 0
        // when there is no output-slip file for the date or it cannot be read.
        int lastRow = 0;
        // The rows of the date in file order, for grid rows rowCount + 1 on:
        // texts trimmed, amounts right-justified in 13 MacJapanese bytes.
        QList<SlipRow> rows;
        // True when the rows were taken. After readForDate the file is then
        // still in the output folder and pending says where it goes; after
        // importForDate it is in the done folder.
        bool imported = false;
        // Set by readForDate when imported; empty otherwise.
        PendingMove pending;
        // Empty, or the Japanese text the caller shows in a message box (the
        // import itself shows nothing). Set both when the import is refused
        // and when it went on with a remark (missing copy folder).
        QString message;
        // The output-slip folder itself cannot be read (not a folder, no
        // permission): message names it; nothing was imported.
        bool folderUnreadable = false;
    };

    // Reads the output-slip file of date (YYYY/MM/DD) and moves nothing.
    // appFolder is the application folder's disk path; rowCount the rows
    // already in the grid; capacity the grid's rows; moment the one time the
    // stamp is made from; accountNumberOf gives the account number of a title
    // (empty text when unknown) for records whose number is blank.
    //
    // Makes the done, copy and output folders in that order. The whole file is
    // read and checked before anything is copied: a record that is not a
    // well-formed 160-byte record (malformed, or cut short by the end of the
    // file while the other program may still be writing it), rowCount plus its
    // rows of the date passing capacity, a done folder that cannot be made, or
    // the stamped name existing in the copy or the done folder refuse the
    // import: no rows, the message says why (a faulty record by file name and
    // record number, from 1), and the file stays where it is. Otherwise the
    // stamped copy is made in the copy folder (a copy folder that cannot be
    // made is reported and the import goes on; a copy that fails refuses the
    // import) and the rows come back with pending set.
    //
    // The caller moves the file with moveToDone(pending) when the rows are
    // saved. A file without records of the date adds no rows and may be moved
    // at once. Dropping the pending move leaves the file in the output folder,
    // to be imported again; the stamped copy stays in the copy folder.
    static Result readForDate(const QString &appFolder, const QString &date, int rowCount,
                              int capacity, const QDateTime &moment,
                              const std::function<QString(const QString &title)> &accountNumberOf);

    enum class MoveStatus {
        Moved,   // the file is at its new place; message is empty
        Missing, // the file to move is no longer where the move starts from
        Changed, // moveToDone only: the file differs from the one read and was left in the output folder
        Failed   // not moved (the name is taken at the other end, or the file system refused);
                 // the file stays where it was unless the message says otherwise
    };

    struct MoveResult
    {
        MoveStatus status = MoveStatus::Failed;
        // Empty when moved; otherwise the Japanese text to show, naming the file.
        QString message;

        bool moved() const { return status == MoveStatus::Moved; }
    };

    // Moves the file from pending.source to pending.destination in one rename
    // (copy, sync and remove across file systems), synced to disk; never
    // replaces a file at the destination. A file whose content is no longer
    // the one read is put back and reported as Changed. Failed leaves the file
    // in the done folder only when it could not be put back (a folder that
    // cannot be synced, or a changed file whose name was taken again in the
    // output folder); the message then says so. An empty pending is Moved.
    static MoveResult moveToDone(const PendingMove &pending);

    // Undoes moveToDone: moves the file from pending.destination back to
    // pending.source, in the same way. Missing when it is not in the done
    // folder; Failed (file left in the done folder) when the output folder
    // already holds a file of its name or the move fails. An empty pending is Moved.
    static MoveResult moveBack(const PendingMove &pending);

    // readForDate, then moveToDone at once: the rows are taken only when the
    // file is in the done folder; when the move fails the message says why,
    // no rows are taken and the stamped copy stays in the copy folder. For
    // callers that do not move the file with their save.
    static Result importForDate(const QString &appFolder, const QString &date, int rowCount,
                                int capacity, const QDateTime &moment,
                                const std::function<QString(const QString &title)> &accountNumberOf);
};
