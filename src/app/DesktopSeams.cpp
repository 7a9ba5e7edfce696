#include "app/DesktopSeams.h"

#include "platform/Messages.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The text can be selected with the mouse and copied (a file's name, to
// pass it on): a click on it, then Ctrl+A and Ctrl+C. Return still presses
// the default button.
void allowCopying(QMessageBox &box) { box.setTextInteractionFlags(Qt::TextSelectableByMouse); }
} // namespace

namespace DesktopSeams {

void install()
{
    Messages::setRecorder(
        [](const QString &text) {
            QString shown = text;
            shown.replace(QChar(13), QChar('\n'));
            QMessageBox box(QMessageBox::Warning, QStringLiteral("振替伝票"), shown, QMessageBox::Ok,
                            QApplication::activeWindow());
            allowCopying(box);
            box.setDefaultButton(QMessageBox::Ok);
            box.exec();
        },
        [] { QApplication::beep(); });
    Messages::setQuestioner([](const QString &text) {
        QString shown = text;
        shown.replace(QChar(13), QChar('\n'));
        QMessageBox box(QMessageBox::Question, QStringLiteral("振替伝票"), shown, QMessageBox::NoButton,
                        QApplication::activeWindow());
        QPushButton *yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
        allowCopying(box);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    });
    Messages::setChooser([](const QString &text, const QStringList &answers, int preferred, int onEscape) {
        QString shown = text;
        shown.replace(QChar(13), QChar('\n'));
        QMessageBox box(QMessageBox::Question, QStringLiteral("振替伝票"), shown, QMessageBox::NoButton,
                        QApplication::activeWindow());
        QList<QPushButton *> buttons;
        for (const QString &answer : answers)
            buttons.append(box.addButton(answer, QMessageBox::ActionRole));
        allowCopying(box);
        box.setDefaultButton(buttons.value(preferred));
        box.setEscapeButton(buttons.value(onEscape));
        // Asked before any window of this copy is up (another copy has the
        // folder): the box must come to the front, not wait behind that
        // copy's window.
        box.show();
        box.raise();
        box.activateWindow();
        box.exec();
        const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
        return chosen >= 0 ? int(chosen) : onEscape;
    });
    Modal::setRunner([](QObject *window) {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->exec();
    });
}

} // namespace DesktopSeams
