#include "app/OpenFolder.h"

#include "platform/AppFolders.h"
#include "platform/Messages.h"
#include "storage/AppFolderSetup.h"
#include "storage/MonthFile.h"
#include "window/SlipWindow.h"

OpenFolder::~OpenFolder()
{
    // The window goes first: nothing of this run writes the folder once its
    // lock is given up.
    m_running.reset();
    m_window.reset();
    m_claim.release();
}

OpenFolder::Claim OpenFolder::claim(const QString &folder, const QString &bundledSettings, const QString &giveUp)
{
    QString error;
    if (!AppFolderSetup::prepare(folder, bundledSettings, &error)) {
        Messages::show(error);
        return Claim::NotOpened;
    }
    m_claim.setGiveUpAnswer(giveUp);
    const FolderClaim::Outcome outcome = m_claim.claim(folder);
    if (outcome == FolderClaim::Outcome::Forwarded || outcome == FolderClaim::Outcome::Quit)
        return Claim::NotOpened;
    m_folder = folder;
    m_writer = outcome == FolderClaim::Outcome::Writer;
    return Claim::Claimed;
}

bool OpenFolder::show()
{
    AppFolders::setApplicationFolder(m_folder);
    m_window = std::make_unique<SlipWindow>(SlipWindow::Controls::MadeBehindStartCalendar);
    if (m_writer) {
        // A later start on this folder, on this desktop, brings this copy forward.
        m_running = std::make_unique<RunningCopy>();
        m_running->listen(m_folder);
        QObject::connect(m_running.get(), &RunningCopy::comeForwardAsked, m_window.get(), &SlipWindow::comeForward);
        MonthFile::removeLeftoverBuffers(m_folder);
    } else {
        m_window->setReadOnly(m_claim.readOnlyReason());
    }
    return m_window->open();
}
