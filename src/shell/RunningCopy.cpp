#include "RunningCopy.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace
{

// Long enough for a copy that is busy for a moment, short enough that a copy that hangs does not
// keep the new start from running on its own.
constexpr int AnswerMs = 3000;
constexpr char Taken = 'k';

} // namespace

RunningCopy::RunningCopy(QObject* parent) : QObject(parent), server_(new QLocalServer(this))
{
    // Only the same user may hand a running copy files to open.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &RunningCopy::takeConnection);
}

QString RunningCopy::serverNameFor(const QString& appDir)
{
    const QByteArray folder =
        QCryptographicHash::hash(appDir.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("vistamare-%1-%2").arg(::getuid()).arg(QString::fromLatin1(folder));
}

bool RunningCopy::handOver(const QString& serverName, const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(AnswerMs))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << arguments;
    socket.write(message);
    if (!socket.waitForBytesWritten(AnswerMs))
        return false;
    // The running copy answers once it has the whole message.
    return socket.waitForReadyRead(AnswerMs) && socket.read(1) == QByteArray(1, Taken);
}

bool RunningCopy::listen(const QString& serverName)
{
    if (server_->listen(serverName))
        return true;
    // A socket left by a copy that ended without removing it (nobody answered on it).
    QLocalServer::removeServer(serverName);
    return server_->listen(serverName);
}

void RunningCopy::takeConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The message is complete once it can be read whole; until then wait for more.
            QDataStream stream(socket);
            stream.startTransaction();
            QStringList arguments;
            stream >> arguments;
            if (!stream.commitTransaction())
                return;
            socket->write(QByteArray(1, Taken));
            socket->flush();
            emit argumentsReceived(arguments);
        });
    }
}
