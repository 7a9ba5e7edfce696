#include "app/DesktopSeams.h"

#include "platform/Messages.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace DesktopSeams {

void install()
{
    Messages::setRecorder(
        [](const QString &text) {
            QString shown = text;
            shown.replace(QChar(13), QChar('\n'));
            QMessageBox box(QMessageBox::Warning, QStringLiteral("振替伝票"), shown, QMessageBox::Ok,
                            QApplication::activeWindow());
            box.exec();
        },
        [] { QApplication::beep(); });
    Modal::setRunner([](QObject *window) {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->exec();
    });
}

} // namespace DesktopSeams
