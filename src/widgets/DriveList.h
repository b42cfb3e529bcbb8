#pragma once

#include <QComboBox>

// The drive list Drive1: the mounted volumes, the root "/" first. Each item shows the volume's
// root path (and its name when it has one) and carries the root path.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    void refreshVolumes();
    QString rootPath() const;
    // Selects the volume that holds path, without emitting driveChosen.
    void showDriveOf(const QString& path);

signals:
    // The user chose another drive.
    void driveChosen(const QString& rootPath);
};
