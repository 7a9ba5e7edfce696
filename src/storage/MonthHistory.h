#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The kept generations of the month files. A save that replaces a month file
// first keeps the file it replaces, so that "以前の状態に戻す..." can bring
// back an earlier state of the month.
//
// The generations live in the history folder "振替伝票履歴" of the
// application folder, beside the data folder and never inside it: whatever
// reads the data folder sees no more files than before. Each generation of a
// month has a keeping number, one more than the highest among the month's
// generations (1 for the first): the 23rd of 振伝2001/09, kept at 2026/12/13
// 14:25:30, is "振替伝票履歴:2001:振伝2001/09 #000023 20261213-142530" (on
// disk the "/" of the name is ":"). The number has six digits, zero-padded,
// so that a file list sorted by name shows the keeping order; a seventh
// digit comes when needed and is read as a number. The time is the moment
// this program's clock gave (Clock::now()) and only tells the user when; the
// order is the number's, so a clock set back changes no order.
//
// Names from before keeping numbers, "振伝2001/09 20261213-142530" with "-2",
// "-3"... for later ones kept in the same second, still count: they are older
// than every numbered generation and ordered among themselves by their time,
// then that second's number. Each month keeps its KeptPerMonth most recently
// kept generations.
//
// appFolder is the disk path of the application folder; month is any valid
// date of the month (only its year and month count).
class MonthHistory
{
public:
    static constexpr int KeptPerMonth = 20;

    static QString folderName(); // "振替伝票履歴"

    struct Generation
    {
        QDate month;      // the first day of the month
        QString path;     // disk path of the kept file
        QDateTime keptAt; // local time, to the second, as this program's clock gave it
        // The keeping number: 1 for the month's first, one more for each later
        // one. 0 for a name from before keeping numbers.
        int number = 0;
        // Names from before keeping numbers only: 1, then 2, 3... for later
        // ones kept in the same second. 1 for numbered ones.
        int sequence = 1;
        // "振伝2001/09 #000023 20261213-142530" (or a name from before keeping
        // numbers, as it is): the name the user knows, "/" and not ":".
        QString name() const;
    };

    // The generations of the month of month, most recently kept first: by
    // keeping number, then the ones from before numbers by their time and
    // that second's number. Two generations with one number (two copies of
    // this program kept at once) go by their time, then their names. Names
    // copied from a Mac in decomposed Unicode count by their composed form.
    // Creates nothing; no history folder gives none.
    static QList<Generation> generations(const QString &appFolder, const QDate &month);

    // The months that have generations, each as its first day, newest first.
    static QList<QDate> months(const QString &appFolder);

    struct Kept
    {
        // False when the file could not be kept: message says why, in a
        // Japanese sentence that names the file and the folder.
        bool ok = true;
        QString path; // the new generation's disk path; empty when nothing was kept
        QString message;
    };

    // Keeps file, the disk path of the month file of month that is about to be
    // replaced, as a new generation: the next keeping number of the month
    // and the time of Clock::now(), whichever way the clock moved. It is
    // a hard link to the file: every writer of this program replaces a month
    // file by renaming a new one over it, never writing into it, so the
    // linked content stays as it is. Where the file system has no hard links
    // for it (another disk, too many links) it is a copy, synced. The new name
    // is synced to disk before this returns ok. A missing file keeps nothing
    // and is ok.
    static Kept keep(const QString &appFolder, const QDate &month, const QString &file);

    // Removes the generation keep made, for a replace that did not happen.
    static void discard(const Kept &kept);

    // Removes the generations of the month of month beyond the KeptPerMonth
    // most recently kept (in the order of generations()). newest (a disk path,
    // may be empty) is the generation just kept: it stays whatever else the
    // folder holds. A file that cannot be removed is left for the next save.
    static void prune(const QString &appFolder, const QDate &month, const QString &newest);

    struct Summary
    {
        int records = 0; // well-formed records
        int dates = 0;   // different dates among them
        bool damaged = false; // unreadable, cut, or holding records not well-formed
        QString message;      // empty unless damaged
    };

    // What generation holds, read as a month file is read.
    static Summary summarize(const Generation &generation);
};
