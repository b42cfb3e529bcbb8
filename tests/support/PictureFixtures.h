#pragma once

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Small picture files written by the tests.
namespace PictureFixtures
{

inline bool writePicture(const QString& path, QSize size = QSize(64, 48), QColor colour = Qt::red,
                         const char* format = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, format);
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A GIF whose header and image descriptor claim 65535 x 65535 pixels.
inline QByteArray hugeGif()
{
    QByteArray gif("GIF89a");
    gif += QByteArray::fromHex("ffffffff"
                               "00"
                               "00"
                               "00");
    gif += QByteArray::fromHex("2c"
                               "0000"
                               "0000"
                               "ffff"
                               "ffff"
                               "00");
    gif += QByteArray::fromHex("02"
                               "02"
                               "4401"
                               "00"
                               "3b");
    return gif;
}

// The first half of a real JPEG.
inline QByteArray truncatedJpeg()
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.left(bytes.size() / 2);
}

// While alive, the calling thread obeys file permissions even when run by the super-user
// (its effective file-override capabilities are set aside and restored afterwards).
class ObeyPermissions
{
public:
    ObeyPermissions()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~ObeyPermissions()
    {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }
    ObeyPermissions(const ObeyPermissions&) = delete;
    ObeyPermissions& operator=(const ObeyPermissions&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

} // namespace PictureFixtures
