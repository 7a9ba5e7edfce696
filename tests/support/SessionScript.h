#pragma once

// Driving a session as the window does, for the session's tests: the
// settings a script keys against, one script step as a key or a command,
// and a session opened on a fresh application folder.

#include "TestSupport.h"

#include "session/SlipSession.h"

#include <QStringList>

#include <optional>

namespace SessionScript {

// The settings every case keys against: 101 現金 and 401 売上 on the
// account panel, code 1 for the description 売上入金.
void writeSettings(const TempAppFolder &folder);

// Runs one step of a script as the window would call the session for a
// key or a command: "cell R C", "type TEXT", "return", "escape", "space",
// "account TITLE NUMBER", "description TEXT", "undo", "redo", "save",
// "insert", "delete", "copy", "extend ROW" (rows chosen from the current
// one), "cut", "paste TEXT" (with \t, \r and \n written as such).
// Returns the outcome of "save" steps.
std::optional<SlipSession::SaveOutcome> run(SlipSession &session, const QString &step);
// Runs every step.
void runAll(SlipSession &session, const QStringList &steps);

// Keys a complete row of amount yen from cash to sales by the keyboard
// alone: amount, account number, description code, account number, amount.
QStringList keyedRow(int row, const QString &amount);

// Another copy of this program on appFolder opens date, runs steps and
// saves: what another writer does meanwhile. Returns the save's outcome.
SlipSession::SaveOutcome saveAsAnotherCopy(const QString &appFolder, const QDate &date, const QStringList &steps);

// A session on a fresh application folder with the settings above;
// messages are recorded, nothing is shown.
struct OpenSession
{
    OpenSession();
    TempAppFolder folder;
    MessageRecorder recorder;
    SlipSession session{folder.path()};
};

} // namespace SessionScript
