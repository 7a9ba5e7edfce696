#pragma once

#include <QString>

// The print queue "印刷待" in the data folder: a file of 13-byte records that
// another program reads to learn which dates' slips are printed. Each record
// is two counted strings, a date of ten characters (2024/03/15) and one
// carriage return; a printed date's record reads "0000000000". This program
// never adds records: it marks the working date's record, in place, after a
// slip of that date was printed.
namespace PrintQueue {

enum class Outcome {
    Marked,     // the date's record now reads "0000000000"
    NotQueued,  // no record of the date within reach; nothing written
    Created,    // the file was missing and is now there, empty
    Damaged,    // the date was found in a record that is not whole; nothing written
    Failed,     // the file could not be read, created or written (message says why)
};

struct Result
{
    Outcome outcome = Outcome::NotQueued;
    QString message; // for Failed: a sentence naming the file and the reason
};

// The name of the file in the data folder.
QString fileName();

// Marks date (YYYY/MM/DD) printed in the print queue of dataFolder (a disk
// path). The file is read from its start for at most 100 turns: a turn reads
// one counted string; a marked or empty one ends the turn, any other date is
// followed by its record's second string. The first record of date is
// rewritten whole in place (its 13 bytes only) and synced to disk; every
// other byte stays as it was. A missing file is created empty.
Result markPrinted(const QString &dataFolder, const QString &date);

} // namespace PrintQueue
