#pragma once

#include <QListWidget>

// The file list: the picture files of a folder (FolderListing), several selectable, with
// a focused item (its current row) distinct from the selection.
class FileList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    void setPath(const QString& path);
    void setPattern(const QStringList& patterns);
    // Re-reads the folder.
    void refresh();

    QString focusedName() const;
    bool focusedIsSelected() const;
    QStringList names() const { return names_; }

signals:
    void pressed(Qt::MouseButton button, QPoint globalPos);
    void doubleClickedItem();
    // Lower-case "d": the delete command of the file operations.
    void deleteKeyPressed();
    void spacePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
    QStringList patterns_;
    QStringList names_;
};
