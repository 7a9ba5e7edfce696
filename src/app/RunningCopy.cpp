/*
 * Lets two starts of the program on one folder find each other over a local socket whose name is a
 * hash of user, folder and display. A copy that writes the folder calls listen and answers each
 * connection line by line. A later start calls askToComeForward, which writes one request line and
 * waits for one reply line, with each step bounded by a timeout. Both sides must build the same
 * name, and serverName is where it is built.
 */
#include "app/RunningCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

// Request and reply are whole lines, and each side reads only once a full line has arrived, so a
// split delivery is waited for rather than misread.
const QByteArray kComeForward("come-forward\n");
const QByteArray kComing("coming\n");
// The bound on each single wait in askToComeForward: connecting, writing, and each read.
constexpr int kWaitMs = 2000;

} // namespace

RunningCopy::RunningCopy(QObject *parent) : QObject(parent) {}

QString RunningCopy::serverName(const QString &appFolder)
{
    // The canonical path is used when it resolves, so another spelling of the same existing folder
    // gives the same name. A path that does not resolve uses its cleaned text.
    const QString folder = QFileInfo(appFolder).canonicalFilePath().isEmpty()
        ? QDir::cleanPath(appFolder)
        : QFileInfo(appFolder).canonicalFilePath();
    // The user id and display go into the key, so another user or another desktop session gets a
    // different name and is not brought forward.
    QByteArray key = QByteArray::number(::getuid()) + '\n' + folder.toUtf8() + '\n'
        + QGuiApplication::platformName().toUtf8() + '\n' + qgetenv("WAYLAND_DISPLAY") + '\n' + qgetenv("DISPLAY");
    // The first 32 hex digits of the SHA-256 keep the name short.
    return QStringLiteral("ledgerpine-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

bool RunningCopy::askToComeForward(const QString &appFolder)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(serverName(appFolder));
    // No server within the wait gives false, as does every failed step below.
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(kComeForward);
    if (!socket.waitForBytesWritten(kWaitMs))
        return false;
    // readyRead can bring part of a line, so this loops, and each wait gets the full timeout
    // again.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kWaitMs))
            return false;
    }
    // Only the exact reply counts; any other line gives false.
    return socket.readLine() == kComing;
}

bool RunningCopy::listen(const QString &appFolder)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!m_server->listen(serverName(appFolder)))
        return false;
    // A single newConnection may stand for several pending sockets, so all of them are taken.
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            // Each socket deletes itself once its peer is gone.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A partial line waits for the next readyRead.
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kComeForward) {
                    socket->write(kComing);
                    socket->flush();
                    emit comeForwardAsked();
                }
                // After any other line the connection is closed with no reply, so the asker reads
                // nothing and returns false.
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}
