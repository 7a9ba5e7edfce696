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
    Modal::setRunner([](QObject *window) {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->exec();
    });
}

} // namespace DesktopSeams
