#pragma once

#include "import/OutputSlipImport.h"
#include "slip/SlipRow.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The slip on screen that is not saved yet, kept in the application folder
// beside the folder's lock (".ledgerpine.recovery"), so that a copy killed or
// cut off by a power failure loses nothing the user keyed: the next start
// offers it back.
//
// The file is JSON (UTF-8): the format name "ledgerpine-recovery 1", the
// moment it was written, the working date, the date whose records the slip
// was read from, those records as the file held them then (base64 of their
// 160 bytes each, so that a save of the slip brought back still refuses to
// write over another writer's changes), the rows up to the last one with
// text (their texts, and base64 of the record each was read from), and the
// output slip whose rows are among them and not saved yet. It is replaced
// whole, synced, at each write (FileOps::AtomicWriter).
namespace RecoveryFile {

QString fileName(); // ".ledgerpine.recovery"

struct Content
{
    QDateTime writtenAt; // local time, from Clock
    QDate workingDate;
    QDate fileDate;
    std::optional<QList<QByteArray>> fileRecords;
    // Rows 1.. of the slip, up to the last one with text.
    QList<SlipRow> rows;
    OutputSlipImport::PendingMove pendingImport;
    // The slip was moving to workingDate (a change of date) and is written
    // there already, not yet removed from fileDate.
    bool moveWritten = false;
};

QByteArray encode(const Content &content);
// nullopt when bytes are no recovery file of this format.
std::optional<Content> decode(const QByteArray &bytes);

// Writes content into appFolder's recovery file; the Japanese reason on
// failure, empty on success.
QString write(const QString &appFolder, const Content &content);

struct ReadResult
{
    bool exists = false;
    // The file exists but is not one this program wrote whole.
    bool damaged = false;
    Content content;
};
ReadResult read(const QString &appFolder);

// Removes the file (and a buffer an interrupted write left); a missing file is fine.
void remove(const QString &appFolder);

} // namespace RecoveryFile
