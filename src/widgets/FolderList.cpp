/*
 * Lists the folders from the root down to path_, each marked open and indented two spaces per
 * depth, then path_'s sub-folders one level deeper. Each item stores its full path under
 * Qt::UserRole. A double click or Enter on an item calls setPath, which normalises the path,
 * rebuilds the list and emits pathChanged only when the path differs.
 */
#include "FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

FolderList::FolderList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::enter);
}

void FolderList::setPath(const QString& path)
{
    // Relative paths resolve against the working directory and "." and ".." are removed, so
    // "/a/b/../c" compares equal to "/a/c".
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const bool changed = clean != path_;
    path_ = clean;
    refresh();
    if (changed)
        emit pathChanged(path_);
}

void FolderList::refresh()
{
    clear();
    QStringList chain;
    for (QDir dir(path_);;) {
        chain.prepend(dir.absolutePath());
        // Climbing stops at the root, or earlier if cdUp fails.
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    const QString open = QStringLiteral("\u25BE "); // the open-folder mark of the ancestors
    for (const QString& folder : chain) {
        const QString name = folder == QLatin1String("/") ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + open + name, this);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    // The current folder, the last entry of the chain, is selected.
    setCurrentRow(count() - 1);
    const QStringList subFolders =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subFolders) {
        auto* item = new QListWidgetItem(
            QString(depth * 2, QLatin1Char(' ')) + QStringLiteral("  ") + name, this);
        item->setData(Qt::UserRole, QDir(path_).filePath(name));
    }
}

void FolderList::enter(QListWidgetItem* item)
{
    if (item)
        setPath(item->data(Qt::UserRole).toString());
}

void FolderList::mousePressEvent(QMouseEvent* event)
{
    // The base class updates the selection before the signals go out.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightPressed(event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton)
        emit leftClicked();
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken here and not passed on to the list.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enter(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}
