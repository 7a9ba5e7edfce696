#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The one way this program replaces a file: the new content is written into a
// buffer file beside it, flushed and fdatasync()ed, the buffer is renamed
// over the file in one step and the folder is fsync()ed. Nothing is deleted
// first, so the file always holds either its old or its new content, whole.
// The new file keeps the old one's permissions.
namespace AtomicReplace {

enum class Stage {
    None,        // success
    WriteBuffer, // creating, writing, syncing or closing the buffer failed
    Step,        // the step before the rename refused (see replace)
    Rename,      // the buffer could not be renamed over the file
    SyncFolder   // the rename is done, but the folder could not be synced
};

struct Outcome
{
    Stage stage = Stage::None;
    int error = 0; // errno of the failing call
    QString stepMessage; // what the step before the rename said when it refused
    bool ok() const { return stage == Stage::None; }
};

// Something done together with the replace: run once the new content is
// safely in the buffer, just before the rename. run returns empty when done,
// else the message that refuses the replace; undo reverts a finished run when
// the rename fails after it. Either may be empty.
struct Step
{
    std::function<QString()> run;
    std::function<void()> undo;
};

// target and buffer are disk paths in the same folder. On WriteBuffer, Step
// or Rename failure the target is untouched and the buffer removed; on
// SyncFolder the new content is in place but may not have reached the disk.
Outcome replace(const QString &target, const QString &buffer, const QByteArray &content, const Step &step = {});

// For a writer that puts its content into the buffer itself, piece by piece
// (content too large to hold whole): gives the buffer open at fd the
// permissions of the file at target, when there is one.
void takePermissions(int fd, const QString &target);

// The rest of replace for such a writer: syncs and closes fd (the buffer,
// written whole), renames the buffer over target and syncs the folder. fd is
// closed whatever happens; the outcomes are replace's (no Step).
Outcome commitWritten(int fd, const QString &target, const QString &buffer);

} // namespace AtomicReplace
