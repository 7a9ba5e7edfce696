/*
 * Routes every message, beep, question and choice to the hooks that setRecorder, setQuestioner and
 * setChooser install. Each hook is a function-local static, empty until set, so any of the calls
 * works before the desktop exists. Without hooks, show writes to stderr, beep does nothing, ask
 * shows the text and answers false, and choose shows it and returns preferred.
 */
#include "platform/Messages.h"

#include <QTextStream>

namespace {
// Created on first use, so a message sent during static initialisation still finds an empty hook.
std::function<void(const QString &)> &showHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}
std::function<void()> &beepHook()
{
    static std::function<void()> hook;
    return hook;
}
std::function<bool(const QString &)> &askHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}
Messages::Chooser &chooseHook()
{
    static Messages::Chooser hook;
    return hook;
}
} // namespace

namespace Messages {

void show(const QString &text)
{
    if (showHook()) {
        showHook()(text);
        return;
    }
    // No presenter yet (before the desktop is set up): the message still reaches the user.
    QString line = text;
    // Carriage returns in the text become newlines so each line shows as its own line on the
    // terminal.
    line.replace(QChar(13), QChar('\n'));
    QTextStream(stderr) << line << Qt::endl;
}

void beep()
{
    if (beepHook())
        beepHook()();
}

bool ask(const QString &text)
{
    if (askHook())
        return askHook()(text);
    show(text);
    // Without a questioner the user cannot answer, so the safe answer is no.
    return false;
}

int choose(const QString &text, const QStringList &answers, int preferred, int onEscape)
{
    if (chooseHook()) {
        const int chosen = chooseHook()(text, answers, preferred, onEscape);
        // A chooser's answer outside the list (for example -1, or 3 with three answers) counts as
        // preferred.
        return chosen >= 0 && chosen < answers.size() ? chosen : preferred;
    }
    show(text);
    return preferred;
}

void setChooser(Chooser onChoose)
{
    chooseHook() = std::move(onChoose);
}

void setQuestioner(std::function<bool(const QString &)> onAsk) { askHook() = std::move(onAsk); }

void setRecorder(std::function<void(const QString &)> onShow, std::function<void()> onBeep)
{
    showHook() = std::move(onShow);
    beepHook() = std::move(onBeep);
}

} // namespace Messages
