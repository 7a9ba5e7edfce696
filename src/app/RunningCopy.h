#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The copy of this program that a user already runs on an application
// folder, on the same desktop: a second start on that folder brings its
// window to the front instead of opening the folder again. The two meet on a
// local socket (in the abstract namespace, so nothing is left on disk) whose
// name comes from the user, the folder and the display.
class RunningCopy : public QObject
{
    Q_OBJECT

public:
    explicit RunningCopy(QObject *parent = nullptr);

    // The socket's name for appFolder (a disk path) and this user and display.
    static QString serverName(const QString &appFolder);
    // Asks the copy running on appFolder, if there is one, to come to the
    // front. True when it answered.
    static bool askToComeForward(const QString &appFolder);

    // Answers later starts on appFolder; false when the name is taken.
    bool listen(const QString &appFolder);

signals:
    void comeForwardAsked();

private:
    QLocalServer *m_server = nullptr;
};
