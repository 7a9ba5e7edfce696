#pragma once

#include "slip/SlipLayout.h"
#include "slip/SlipRow.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

// How MonthFile::save goes about its work.
struct SlipSaveOptions
{
    // Called once per record read and once per row visited, with the
    // steps done so far and the steps of the whole save. May be empty.
    std::function<void(int done, int total)> progress;
    // A slip file with records that are not well-formed is copied whole,
    // untouched, to "振伝YYYY:MM（破損 YYYYMMDD-hhmmss）" beside it, and
    // replaced by its well-formed records with the rows; note says so.
    // Without it such a file refuses the save (damagedFile).
    bool setDamagedFileAside = false;
    // Run once the new content is synced in the buffer file, just before
    // it replaces the slip file: non-empty text refuses the save with
    // that text and leaves the slip file unchanged. afterFailedReplace
    // undoes it when the replace then fails. Either may be empty.
    std::function<QString()> beforeReplace;
    std::function<void()> afterFailedReplace;
};

// The monthly slip files: the slip of a date is the sequence of records that
// carry that date in the file of its month, in file order. Every function
// opens, uses and closes its files within the call.
//
// Paths: appFolder is the disk path of the application folder (with or without
// a trailing "/"); date is the working date, ten characters YYYY/MM/DD. The
// slip file of 2001/09/03 is "振伝2001/09" in the year folder "2001" of the
// data folder "振替伝票データ"; on disk the "/" in the name is stored as ":".
class MonthFile
{
public:
    // Records a slip file may hold after a save.
    static constexpr int MaxRecords = 15000;
    // Rows of one slip (the grid's capacity).
    static constexpr int MaxRows = SlipLayout::kRows;

    static QString dataFolderName();   // "振替伝票データ"
    static QString bufferFileName();   // "振伝バッファ"
    // "振伝" followed by YYYY/MM of date: the name as this program writes it, with "/".
    static QString slipFileName(const QString &date);

    // Disk paths for date, resolved without creating anything; names copied
    // from a Mac in decomposed Unicode are found by their composed form.
    struct Paths
    {
        QString dataFolder;
        QString yearFolder;
        QString slipFile;
        QString bufferFile;
    };
    static Paths paths(const QString &appFolder, const QString &date);

    struct SaveResult
    {
        bool ok = false;
        QString message; // empty on success; otherwise the Japanese text to show
        // On success, what the user should still know (a buffer file left by
        // an earlier save that was kept aside); empty otherwise.
        QString note;
        // Refused because the slip file holds records that are not
        // well-formed: a save with setDamagedFileAside can still go on.
        bool damagedFile = false;
        // The new content has replaced the slip file: true on success, and
        // when only the folder sync after the replace failed.
        bool replaced = false;
        // Replaced, but the old file could not be kept as a generation in the
        // history folder (MonthHistory): the Japanese text that says so and
        // what to do; empty otherwise. The save itself went on.
        QString historyProblem;
    };

    using SaveOptions = SlipSaveOptions;

    // Replaces the records of date in its month's slip file by rows (grid rows
    // 1..n in order; a row whose description is blank, half- or full-width
    // blanks only, is not saved; gaps do not matter). Other dates' records
    // keep their old order and their bytes; the rows follow as records made
    // by SlipRecord::fromRow (a row read from a record keeps the bytes of its
    // unchanged fields; a new row gets department code "1"), with the account
    // numbers accountNumberOf(title) gives (empty text: a blank number; with no
    // accountNumberOf, the rows' own debitNumber and creditNumber). The new
    // content goes into the buffer file "振伝バッファ", synced, and replaces
    // the slip file in one rename; the folder is synced after it.
    //
    // Refused (ok false, message names the file, the slip file unchanged and
    // no buffer file left behind): a folder that cannot be made; a slip file
    // that cannot be read or may not be written, ends inside a record, or
    // holds a record that is not well-formed; a file holding more than MaxRows records of date (the grid
    // could not have shown them all, so saving would drop some); more than
    // MaxRecords records after the save; a row text wider than its field
    // (the message names the row and the field); a buffer that cannot be written or
    // synced, or renamed over the slip file. If only the final folder sync
    // fails, ok is false although the new content is already in place.
    //
    // A buffer file left by an earlier save that never finished may hold the
    // only copy of a month (a program that deleted the slip file before
    // renaming its buffer): it is never overwritten but renamed aside to
    // "振伝バッファ（残り YYYYMMDD-hhmmss）", and note says so.
    //
    // Just before the rename, the slip file about to be replaced is kept as a
    // generation (MonthHistory::keep); once the new content is in place and
    // synced, the month's generations beyond the newest 20 are removed. A
    // save that leaves the file byte for byte as it was keeps nothing (the
    // window saves on every change of date). A generation that cannot be
    // kept never refuses the save: historyProblem says so.
    //
    static SaveResult save(const QString &appFolder, const QString &date,
                           const QList<SlipRow> &rows,
                           const std::function<QString(const QString &title)> &accountNumberOf,
                           const SaveOptions &options = {});

    struct LoadResult
    {
        bool fileExists = false;
        // Every record of the date that could be read, in file order; may be
        // more than MaxRows (the caller decides how many it shows).
        QList<SlipRow> rows;
        // The file exists but could not be read whole: unreadable, cut inside
        // a record, or holding records that are not well-formed.
        bool damaged = false;
        QString message; // empty unless damaged
    };

    // The rows of date from its month's slip file. Makes the data folder and
    // the year folder when missing. A missing file gives fileExists false and
    // no rows. Reads the file once, to its end; records that are not
    // well-formed and a cut last record are left out and reported.
    static LoadResult load(const QString &appFolder, const QString &date);

    // One record of a month, with where the slip shows it.
    struct DatedRow
    {
        QString date;   // YYYY/MM/DD as stored, blanks trimmed
        int rowNumber;  // the row of the slip of date that shows it, from 1
        SlipRow row;
    };

    struct MonthContent
    {
        bool fileExists = false;
        // Every well-formed record, in file order.
        QList<DatedRow> records;
        // Unreadable, cut inside a record, or holding records that are not
        // well-formed: the readable records are still in records.
        bool damaged = false;
        QString message; // empty unless damaged
    };

    // Every record of the slip file of the month of date (only its YYYY/MM
    // counts). Creates nothing: a missing folder or file gives fileExists
    // false. For readers of whole months (export, search).
    //
    // With keep, records holds only the well-formed records for which
    // keep(the record's 160 bytes) is true, and only those are decoded; row
    // numbers still count every record of their date. A reader that wants a
    // few records of a month (the search) so skips decoding all the others.
    static MonthContent readMonth(const QString &appFolder, const QString &date,
                                  const std::function<bool(QByteArrayView record)> &keep = {});
    // The same for the month file at the disk path path (a kept generation);
    // messages call it name.
    static MonthContent readFile(const QString &path, const QString &name,
                                 const std::function<bool(QByteArrayView record)> &keep = {});

    // Puts the file at source (a kept generation, disk path) back in place of
    // the slip file of the month of date, byte for byte, replacing it as save
    // does: through the buffer file in one rename, a leftover buffer set
    // aside (note says so). The slip file it replaces is kept as a generation
    // first, so that the restore can itself be undone; when it cannot be
    // kept the restore is refused. Refused too (ok false, the slip file
    // unchanged): source unreadable, a folder that cannot be made, a slip
    // file that cannot be read or may not be written. On success the month's
    // generations beyond the newest 20 are removed.
    static SaveResult restore(const QString &appFolder, const QString &date, const QString &source);
};
