#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

// One running copy of the program for each set of the program's own files: a second start hands
// what it was started on to the copy already running and ends before it reads or writes any of
// those files, so two copies never overwrite each other's settings and favourites. The copies
// meet on a local socket named after the user and the program's folder, which only that user
// may connect to.
class RunningCopy : public QObject
{
    Q_OBJECT
public:
    explicit RunningCopy(QObject* parent = nullptr);

    // The socket's name for a folder of the program's own files.
    static QString serverNameFor(const QString& appDir);

    // Hands the arguments (absolute paths, or none) to a copy that listens on serverName; true
    // when it took them.
    static bool handOver(const QString& serverName, const QStringList& arguments);
    // Becomes the running copy that later starts hand their arguments to; false when the socket
    // cannot be made (the program then runs on its own, as before).
    bool listen(const QString& serverName);

signals:
    // A later start handed these over; empty when it was started on nothing.
    void argumentsReceived(const QStringList& arguments);

private:
    void takeConnection();

    QLocalServer* server_;
};
