#pragma once

#include "platform/FolderLock.h"

#include <QString>

// At start: whether this copy writes the application folder. It asks a copy
// already running there on this desktop to come forward, then takes the
// folder's lock (FolderLock); when another copy holds it, or one that died
// left it behind, or it cannot be made, the user chooses between opening the
// folder read-only and quitting (and, for a lock left behind, taking it over).
class FolderClaim
{
public:
    enum class Outcome {
        Writer,   // this copy holds the lock
        ReadOnly, // this copy only reads: readOnlyReason() says why
        Quit,     // the user chose to quit (for another folder: not to open it)
        Forwarded // the copy already running came forward: this one ends
    };

    Outcome claim(const QString &appFolder);
    // The answer that gives up, "終了" at start; "開かない" when a running
    // copy asks about another folder.
    void setGiveUpAnswer(const QString &caption) { m_giveUp = caption; }
    // The message every refused write shows in a read-only copy.
    QString readOnlyReason() const { return m_readOnlyReason; }
    // Gives the lock up (at the end of the run).
    void release() { m_lock.release(); }

    // "tanaka さん（office-pc、2026/12/13 09:05 から）": who holds a lock,
    // as far as its file says.
    static QString describe(const FolderLock::Holder &holder);

private:
    Outcome readOnlyOrQuit(const QString &question);

    FolderLock m_lock;
    QString m_readOnlyReason;
    QString m_giveUp = QStringLiteral("終了");
};
