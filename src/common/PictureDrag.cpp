/*
 * Packs a picture drag into clipboard-style data and reads it back. The program's own format holds
 * the source control's number and the picture's path. A file URL is added beside it so that other
 * applications receiving the drop get the file itself.
 */
#include "PictureDrag.h"

#include <QMimeData>
#include <QUrl>

QMimeData* PictureDrag::toMimeData() const
{
    auto* data = new QMimeData;
    // Decimal source number, a newline, then the path in UTF-8, for example "3\n/pics/a.jpg" for
    // grid cell 2.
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
    // Splitting at the first newline keeps a path that holds newlines whole.
    const PictureDrag read{raw.left(newline).toInt(&ok), QString::fromUtf8(raw.mid(newline + 1))};
    // A number outside 1 to 35 is rejected, and drag stays untouched on every failure.
    if (!ok || !(read.fromGridCell() || read.fromStripSlot() || read.fromPreview()))
        return false;
    drag = read;
    return true;
}
