// The fair peer of this program's start-up: a Qt Widgets program whose first
// window is a dialog holding Qt's own calendar, as this program's first
// window is its calendar. Its start-up, first paint and memory are what this
// program's are measured against.

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("peer calendar"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QCalendarWidget(&dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.show();
    return QApplication::exec();
}
