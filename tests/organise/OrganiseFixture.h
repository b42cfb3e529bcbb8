#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <sys/mount.h>
#include <unistd.h>

// Small helpers for the organise tests' fixtures.
namespace OrganiseFixture
{

// Writes a small real picture; the format follows the extension, except that Qt writes no GIF
// and a ".gif" gets BMP content (which every reader here recognises by its content).
inline bool writePicture(const QString& path, QRgb colour = qRgb(200, 40, 40))
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, path.endsWith(".gif", Qt::CaseInsensitive) ? "BMP" : nullptr);
}

inline bool writeText(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Makes a folder refuse changes to its entries, also for root (which ignores permission bits):
// the immutable attribute is set as well where the file system allows it. unlock() undoes it.
class FolderLock
{
public:
    explicit FolderLock(QString folder) : folder_(std::move(folder))
    {
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_});
        const QString probe = QDir(folder_).filePath(QStringLiteral(".probe"));
        QFile file(probe);
        holds_ = !file.open(QIODevice::WriteOnly);
        if (!holds_)
            QFile::remove(probe);
    }
    ~FolderLock() { unlock(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool holds() const { return holds_; }
    void unlock()
    {
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString folder_;
    bool holds_ = false;
};

// A small tmpfs mounted on a folder (made when missing) for as long as the object lives: a full
// disk, or another file system inside a folder. Mounting needs root; mounted() says if it worked.
class SmallFileSystem
{
public:
    SmallFileSystem(const QString& folder, const QByteArray& size)
        : folder_(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        mounted_ = ::geteuid() == 0 &&
                   ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=" + size) == 0;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

} // namespace OrganiseFixture
