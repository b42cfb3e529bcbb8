/*
 * Fills the Drive1 combo box with "/" and each valid mounted volume, and each item carries its
 * root path as data. Only a user's activation emits driveChosen, because refreshVolumes and
 * showDriveOf block signals while they change the selection.
 */
#include "DriveList.h"

#include <QSignalBlocker>
#include <QStorageInfo>
#include <algorithm>

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("Drive1"));
    refreshVolumes();
    connect(this, &QComboBox::activated, this, [this] { emit driveChosen(rootPath()); });
}

void DriveList::refreshVolumes()
{
    const QSignalBlocker blocker(this);
    const QString current = rootPath();
    clear();
    QStringList roots{QStringLiteral("/")};
    QStringList labels{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Duplicates are skipped, including a volume whose root is "/" itself.
        if (!volume.isValid() || roots.contains(root))
            continue;
        roots << root;
        labels << (volume.name().isEmpty() ? root
                                           : QStringLiteral("%1 [%2]").arg(root, volume.name()));
    }
    for (int i = 0; i < roots.size(); ++i)
        addItem(labels[i], roots[i]);
    // The earlier choice is kept if it is still mounted; otherwise "/" is selected.
    const int keep = findData(current);
    setCurrentIndex(keep >= 0 ? keep : 0);
}

QString DriveList::rootPath() const
{
    return currentData().toString();
}

void DriveList::showDriveOf(const QString& path)
{
    // The longest root that starts the path holds it.
    int best = 0;
    qsizetype bestLength = 0;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        // "/media/usb" holds "/media/usb/a" but not "/media/usb2". "/" already ends with a slash,
        // so it holds every absolute path, and a longer root beats it.
        const bool holds = path == root || path.startsWith(root.endsWith('/') ? root : root + '/');
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker blocker(this);
    setCurrentIndex(best);
}
