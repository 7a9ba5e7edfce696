#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The modal message box and the beep. Messages use character 13 (carriage
// return) as their line break, as this program's fixed texts do. The desktop
// installs the real box and beep at start (app/DesktopSeams); tests install a
// recorder so that nothing modal is shown.
namespace Messages {

void show(const QString &text);
void beep();
// Asks a question that the user answers yes or no; no is the default, and
// the answer when nobody can be asked.
bool ask(const QString &text);
// Asks a question with its own answers (button captions, in order); returns
// the index of the one chosen. Return picks preferred, Escape picks
// onEscape; nobody to ask gives preferred.
int choose(const QString &text, const QStringList &answers, int preferred, int onEscape);

// Replaces the box and the beep.
void setRecorder(std::function<void(const QString &)> onShow, std::function<void()> onBeep);
// Replaces the question box.
void setQuestioner(std::function<bool(const QString &)> onAsk);
// Replaces the box of choose; it gets choose's arguments.
using Chooser = std::function<int(const QString &text, const QStringList &answers, int preferred, int onEscape)>;
void setChooser(Chooser onChoose);

} // namespace Messages
