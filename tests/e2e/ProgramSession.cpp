/*
 * Sets up and drives one end-to-end session. prepare lays out the folders under the temporary
 * root, start launches a fresh Run of the program and finds its main window, and afterStep marks
 * the session broken and saves a picture once a step fails.
 */
#include "ProgramSession.h"

#include <QDir>
#include <QTest>

bool ProgramSession::prepare(const QString &picturesName, bool makeAppFolder)
{
    if (!m_root.isValid())
        return false;
    m_appFolder = m_root.filePath(QStringLiteral("app"));
    m_home = m_root.filePath(QStringLiteral("home"));
    m_pictures = QStringLiteral(LEDGERPINE_E2E_PICTURES "/") + picturesName;
    // Pictures left under the same name by an earlier run are removed before the folder is made
    // again.
    QDir(m_pictures).removeRecursively();
    // With makeAppFolder false the first mkpath is skipped; any folder that cannot be made gives
    // false.
    return (!makeAppFolder || QDir().mkpath(m_appFolder)) && QDir().mkpath(m_home) && QDir().mkpath(m_pictures);
}

bool ProgramSession::start(const QString &moment, QString *error)
{
    // The new Run replaces the old one, whose destructor stops the process it started.
    m_run = std::make_unique<RealProgram::Run>();
    if (!m_run->start(m_appFolder, m_home, moment, error))
        return false;
    if (!m_main.find()) {
        *error = QStringLiteral("the main window did not appear");
        return false;
    }
    return true;
}

bool ProgramSession::startAndChooseDate(const QString &moment, int daysLater, QString *error)
{
    if (!start(moment, error))
        return false;
    if (!confirmCalendar(daysLater)) {
        *error = QStringLiteral("the calendar did not appear, or Return did not close it");
        return false;
    }
    m_main.focus();
    return true;
}

bool ProgramSession::printWithDialog(QString *error)
{
    RealProgram::keys({QStringLiteral("ctrl+p")});
    // The dialog is found by a title beginning with Print, within 20 seconds.
    const std::optional<RealProgram::Window> dialog = RealProgram::waitForWindow(QStringLiteral("^Print"), 20000);
    if (!dialog) {
        *error = QStringLiteral("Ctrl+P did not open the print dialog");
        return false;
    }
    RealProgram::focus(dialog->id);
    RealProgram::key(QStringLiteral("Return"));
    if (!RealProgram::waitForWindowGone(dialog->id, 20000)) {
        *error = QStringLiteral("Return did not close the print dialog");
        return false;
    }
    // Without a window manager the keyboard does not go back by itself.
    m_main.focus();
    return true;
}

void ProgramSession::afterStep()
{
    if (!QTest::currentTestFailed())
        return;
    m_broken = true;
    // A picture needs the main window's id; when start never found the window, the id is 0 and no
    // picture is taken.
    if (m_main.id() != 0)
        m_main.savePicture(picture(QStringLiteral("failed-") + QString::fromLatin1(QTest::currentTestFunction())));
}
