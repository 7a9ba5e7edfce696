#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: a plain white box with the program's name, its version, the
// maker and "System開発". "OK" (the default button, so Return) closes it. It
// is not modal and deletes itself when closed.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // name is the main window's title, version the version line.
    AboutBox(const QString &name, const QString &version, QWidget *parent = nullptr);

    // Public so that tests read them.
    QLabel *m_appName = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_maker = nullptr;
    QLabel *m_development = nullptr;
    QPushButton *m_okButton = nullptr;
};
