#pragma once

#include "slip/SlipRow.h"
#include "storage/MonthRecords.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// How MonthFile::save goes about its work.
struct SlipSaveOptions
{
    // The records of the date as the caller last read or wrote them (each
    // record's 160 bytes, in file order). When set, a file whose records of
    // the date are no longer these (another copy of this program saved the
    // date meanwhile, or the file was put back from elsewhere) refuses the
    // save: nothing is written, and the message names the date. Records of
    // other dates may change freely.
    std::optional<QList<QByteArray>> expectedDateRecords;
    // Called once per record read and once per row visited, with the
    // steps done so far and the steps of the whole save. May be empty.
    std::function<void(int done, int total)> progress;
    // A slip file with records that are not well-formed is copied whole,
    // untouched, to "振伝YYYY:MM（破損 YYYYMMDD-hhmmss）" beside it, and
    // replaced by its well-formed records with the rows; note says so.
    // Without it such a file refuses the save (damagedFile).
    bool setDamagedFileAside = false;
    // Records the month may hold after the save. Only a benchmark of
    // months larger than a user may keep raises it.
    int maxRecords = MonthRecords::MaxRecords;
    // Run once the new content is synced in the buffer file, just before
    // it replaces the slip file: non-empty text refuses the save with
    // that text and leaves the slip file unchanged. afterFailedReplace
    // undoes it when the replace then fails. Either may be empty.
    std::function<QString()> beforeReplace;
    std::function<void()> afterFailedReplace;
};

// The monthly slip files on disk (see MonthFileNames for where they lie and
// MonthRecords for what they hold). Every function opens, uses and closes its
// files within the call.
//
// appFolder is the disk path of the application folder (with or without a
// trailing "/"); date is the working date, a valid QDate. Where only the
// month counts, any date of the month will do.
class MonthFile
{
public:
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

    // Replaces the slip of date in its month's slip file by rows, the new
    // content made by MonthRecords::compose (other dates' records carried
    // over byte for byte, the rows behind them). The new content goes into
    // the buffer file "振伝バッファ", synced, and replaces the slip file in
    // one rename; the folder is synced after it.
    //
    // Refused (ok false, message names the file, the slip file unchanged and
    // no buffer file left behind): a folder that cannot be made; a slip file
    // that cannot be read or may not be written; whatever compose refuses (a
    // record that is not well-formed; more than MonthRecords::MaxRows
    // records of date, which the grid could not have shown whole, so saving
    // would drop some; more than options.maxRecords (MonthRecords::MaxRecords)
    // records after the save; a row text wider than its field, the message
    // naming the row and the field); a buffer that cannot be written or synced, or renamed over
    // the slip file. If only the final folder sync fails, ok is false
    // although the new content is already in place.
    //
    // A buffer file left by an earlier save that never finished is removed
    // while the slip file is whole. Beside a missing or damaged slip file it
    // may hold the only copy of a month (a program that deleted the slip file
    // before renaming its buffer): it is never overwritten but renamed aside
    // to "振伝バッファ（残り YYYYMMDD-hhmmss）", and note says so.
    //
    // Just before the rename, the slip file about to be replaced is kept as a
    // generation (MonthHistory::keep); once the new content is in place and
    // synced, the month's generations beyond the 20 kept last are removed. A
    // save that leaves the file byte for byte as it was keeps nothing (the
    // window saves on every change of date). A generation that cannot be
    // kept never refuses the save: historyProblem says so.
    static SaveResult save(const QString &appFolder, const QDate &date,
                           const QList<SlipRow> &rows,
                           const std::function<QString(const QString &title)> &accountNumberOf,
                           const SaveOptions &options = {});

    struct LoadResult
    {
        bool fileExists = false;
        // Every record of the date that could be read, in file order; may be
        // more than MonthRecords::MaxRows (the caller decides how many it shows).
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
    static LoadResult load(const QString &appFolder, const QDate &date);

    using DatedRow = MonthRecords::DatedRow;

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

    struct MonthBytes
    {
        bool fileExists = false;
        QByteArray bytes;   // the whole file; empty when it could not be read
        QString unreadable; // the file exists but could not be read: the sentence that says so
    };

    // The bytes of the slip file of the month of month, read once, nothing
    // decoded. Creates nothing. For a reader that goes through a month's
    // records itself (MonthRecords::scan) and decodes them one at a time
    // (the export of years).
    static MonthBytes readMonthBytes(const QString &appFolder, const QDate &month);

    struct MonthRead
    {
        bool fileExists = false;
        QString unreadable; // as MonthBytes::unreadable
    };

    // The slip file of the month of month handed to take a block at a time,
    // in file order, each block a whole number of records but the last: the
    // month passes through a buffer small enough to stay in the processor's
    // cache while its records are looked at, whatever its size. Creates
    // nothing. When the file cannot be read, the blocks handed on before
    // were read; unreadable says so as readMonthBytes does.
    static MonthRead readMonthInBlocks(const QString &appFolder, const QDate &month,
                                       const std::function<void(QByteArrayView block)> &take);

    // Every record of the slip file of the month of month, read as
    // MonthRecords::scan reads it (keep and sources as there). Creates
    // nothing: a missing folder or file gives fileExists false. For readers of
    // whole months (export, search).
    static MonthContent readMonth(const QString &appFolder, const QDate &month,
                                  const std::function<bool(QByteArrayView record)> &keep = {},
                                  MonthRecords::Sources sources = MonthRecords::Sources::Kept);

    // Puts the file at source (a kept generation, disk path) back in place of
    // the slip file of the month of month, byte for byte, replacing it as
    // save does: through the buffer file in one rename, a leftover buffer set
    // aside (note says so). The slip file it replaces is kept as a generation
    // first, so that the restore can itself be undone; when it cannot be
    // kept the restore is refused. Refused too (ok false, the slip file
    // unchanged): source unreadable, a folder that cannot be made, a slip
    // file that cannot be read or may not be written. On success the month's
    // generations beyond the newest 20 are removed.
    static SaveResult restore(const QString &appFolder, const QDate &month, const QString &source);

    // Removes the buffer files that saves which never finished left in the
    // year folders (the writer that holds the folder calls this at start):
    // each one whose month's slip file is whole, and each one that holds no
    // record. A buffer beside a missing or damaged slip file stays, for a
    // save to set aside. Returns how many went.
    static int removeLeftoverBuffers(const QString &appFolder);
};
