#pragma once

#include <QListWidget>

// The folder list Dir1: the current folder's ancestors from the root down, then its
// sub-folders, indented by depth. A double click (or Enter) on an item enters that folder; the
// path changing is the list's change event.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QString path() const { return path_; }
    // Moves to a folder and re-reads it; emits pathChanged when the path differs.
    void setPath(const QString& path);
    // Re-reads the sub-folders of the current folder.
    void refresh();

signals:
    void pathChanged(const QString& path);
    void rightPressed(QPoint globalPos);
    void leftClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enter(QListWidgetItem* item);

    QString path_;
};
