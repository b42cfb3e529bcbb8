#include "PictureDrag.h"

#include <QMimeData>
#include <QUrl>

QMimeData* PictureDrag::toMimeData() const
{
    auto* data = new QMimeData;
    data->setData(MimeType, QByteArray::number(sourceIndex) + '\n' + path.toUtf8());
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

bool PictureDrag::fromMimeData(const QMimeData* data, PictureDrag& drag)
{
    if (!data || !data->hasFormat(MimeType))
        return false;
    const QByteArray raw = data->data(MimeType);
    const int newline = raw.indexOf('\n');
    if (newline < 0)
        return false;
    bool ok = false;
    const int index = raw.left(newline).toInt(&ok);
    if (!ok || index < 1 || index > 35)
        return false;
    drag.sourceIndex = index;
    drag.path = QString::fromUtf8(raw.mid(newline + 1));
    return true;
}
