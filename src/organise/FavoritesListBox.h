#pragma once

#include <QListWidget>

// The favourites list: the full paths of the favourite shown, several selectable,
// with a focused item distinct from the selection. It reports presses, double clicks and the
// space bar; the favourites commands decide what they do.
class FavoritesListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FavoritesListBox(QWidget* parent = nullptr);

signals:
    void pressed(Qt::MouseButton button, QPoint globalPos);
    void doubleClickedItem();
    void spacePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
