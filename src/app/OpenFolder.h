#pragma once

#include "app/FolderClaim.h"
#include "app/RunningCopy.h"

#include <QString>

#include <memory>

class SlipWindow;

// One application folder open in this run: whether this copy writes it
// (FolderClaim), the main window on it, and the socket by which a later start
// on the same folder brings this copy forward. The program opens one at the
// start; "別のデータフォルダを開く..." claims the next before the first is left,
// so that a folder the user cannot or will not open leaves the first as it was.
class OpenFolder
{
public:
    enum class Claim {
        Claimed,  // this copy writes the folder, or reads it as the user chose
        NotOpened // the user chose not to open it, or a running copy came forward
    };

    OpenFolder() = default;
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    // Prepares folder (made when missing, the bundled settings copied into a
    // new one) and claims it. giveUp is the answer that opens nothing.
    // Failed preparations are told to the user and count as not opened.
    Claim claim(const QString &folder, const QString &bundledSettings, const QString &giveUp);
    // Makes the claimed folder this run's application folder and opens its
    // window. False (the user told) when its data folder cannot be made.
    bool show();

    // A request from outside to end the program (a logout): the folder's
    // lock is given up at once, so that the next start does not take this
    // run for one that never finished. The slip's unsaved changes stay in its
    // recovery file, kept at every stored change, for the next start to
    // offer back. Nothing else of the window runs after this.
    void giveUpForEnd() { m_claim.release(); }

    SlipWindow *window() const { return m_window.get(); }
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    FolderClaim m_claim;
    bool m_writer = false;
    std::unique_ptr<SlipWindow> m_window;
    std::unique_ptr<RunningCopy> m_running;
};
