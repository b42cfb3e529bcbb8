#pragma once

#include <QListWidget>

// The favourites list FavoritesList: the full paths of the favourite shown, several selectable,
// with a focused item distinct from the selection. It reports presses, double clicks and the
// space bar; the favourites commands decide what they do.
class FavoritesListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FavoritesListBox(QWidget* parent = nullptr);

    // The paths from the first selected item to the focused one, in list order; the focused item
    // alone when it is the first selected; none when nothing is selected or the focus comes first.
    QStringList selectedRange() const;
    // The paths of the selected items, in list order.
    QStringList selectedPaths() const;

signals:
    void pressed(Qt::MouseButton button, QPoint globalPos);
    void doubleClickedItem();
    void spacePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
