#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>

class PictureLoader;

// The pictures of the music editor's strip and preview, decoded in the background at the size
// they are shown. A picture that cannot be loaded shows the empty-slot picture.
class MusicPictureCache : public QObject
{
    Q_OBJECT
public:
    explicit MusicPictureCache(QObject* parent = nullptr);

    // The picture when it is ready; otherwise a null pixmap, and loaded() follows.
    QPixmap pixmap(const QString& path, QSize size);
    // The placeholder of an empty slot.
    static QPixmap emptyImage(QSize size);

signals:
    void loaded(const QString& path);

private:
    static QString keyOf(const QString& path, QSize size);

    PictureLoader* loader_;
    QHash<QString, QPixmap> ready_;
    struct Request {
        QString key;
        QSize size;
    };
    QHash<int, Request> requests_;
    QSet<QString> pending_;
    int nextKey_ = 0;
};
