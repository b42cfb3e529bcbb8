/*
 * A list widget that takes its names from FolderListing for a path and a set of patterns, and
 * rebuilds every item whenever either is set. It reports presses, left double clicks, lower-case
 * "d" and the space bar as signals, and the browser acts on them.
 */
#include "FileList.h"

#include "FolderListing.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Starts with FolderListing's default patterns, so calling setPath alone is enough to list
// pictures.
FileList::FileList(QWidget* parent) : QListWidget(parent), patterns_(FolderListing::Patterns)
{
    setObjectName(QStringLiteral("File1"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
}

void FileList::setPath(const QString& path)
{
    path_ = path;
    refresh();
}

void FileList::setPattern(const QStringList& patterns)
{
    patterns_ = patterns;
    refresh();
}

void FileList::refresh()
{
    names_ = FolderListing::list(path_, patterns_);
    // Repaints are suspended while the list is cleared and refilled, so only one repaint follows.
    setUpdatesEnabled(false);
    clear();
    // Items are added in the same order as names_, so row i always shows names_[i].
    addItems(names_);
    setUpdatesEnabled(true);
}

QString FileList::focusedName() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

bool FileList::focusedIsSelected() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected();
}

void FileList::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the selection and the current item already reflect the press
    // by the time the signal is heard.
    QListWidget::mousePressEvent(event);
    emit pressed(event->button(), event->globalPosition().toPoint());
}

void FileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClickedItem();
}

void FileList::keyPressEvent(QKeyEvent* event)
{
    // Matching the typed text means only lower-case "d" is taken, not Shift+D. Neither this key
    // nor the space bar reaches the base handler.
    if (event->text() == QLatin1String("d")) {
        emit deleteKeyPressed();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        emit spacePressed();
        return;
    }
    QListWidget::keyPressEvent(event);
}
