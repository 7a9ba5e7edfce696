#pragma once

#include <QDateTime>
#include <QString>

// One writer per application folder, as office programs keep one writer per
// document: the lock file ".ledgerpine.lock" in the folder, created with
// O_EXCL and held with an fcntl write lock for as long as this program runs.
//
// The file is UTF-8 text, one "key=value" a line after a first line that
// names the format:
//
//   ledgerpine-lock 1
//   user=tanaka
//   host=office-pc
//   pid=4242
//   since=2026-12-13T09:05:07
//
// (since is local time, from Clock). A copy that dies leaves the file behind
// but loses its fcntl lock with its process (the kernel, or the NFS lock
// manager, releases it). Where the file system has no fcntl locks, O_EXCL
// alone keeps the second copy out, and a lock left behind is recognised only
// on the same host, by its process being gone.
class FolderLock
{
public:
    static QString fileName(); // ".ledgerpine.lock"

    struct Holder
    {
        QString user;
        QString host;
        qint64 pid = 0;
        QDateTime since;
        // True when the file could be read and named its holder.
        bool known() const { return !user.isEmpty() || !host.isEmpty() || pid != 0; }
    };

    enum class State {
        Held,       // this copy holds the lock
        TakenByOther, // a running copy holds it (holder says who, when known)
        LeftBehind, // a copy that is no longer running left it: takeOver() may take it
        Failed      // no lock file could be made or read (error says why)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Tries to become the folder's writer. folder is the disk path of the
    // application folder; me is what the file will say (its since is
    // the moment of the lock).
    State acquire(const QString &folder, const Holder &me);
    // After LeftBehind: takes the lock over, writing me into the file.
    // False when another copy took it meanwhile (state() says what now).
    bool takeOver();
    // Removes the lock file, when this copy holds it; a lock left behind and
    // not taken over is let go, its file as it was. The destructor releases.
    void release();

    State state() const { return m_state; }
    // Who holds the lock, as its file says (this copy's own when Held).
    const Holder &holder() const { return m_holder; }
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    // The holder of this process: the login name, the host name, the
    // process id, since the moment given.
    static Holder thisProcess(const QDateTime &since);
    static QByteArray encode(const Holder &holder);
    static Holder decode(const QByteArray &text);

private:
    bool writeHolder();
    // Decides between TakenByOther and LeftBehind from the holder read.
    State judgeExisting(bool gotFcntlLock, bool noFcntl);

    QString m_path;
    int m_fd = -1;
    State m_state = State::Failed;
    Holder m_me;
    Holder m_holder;
    QString m_error;
};
