#pragma once

#include <QObject>
#include <QStringList>

class FavoritesListBox;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QWidget;

// The favourites controls of the main window: the Favorites label with its pop-up menu, the
// drop-down of favourites (one item per favourite with its number of pictures) and the list
// that stands in the file list's place while a favourite is shown.
class FavoritesView : public QObject
{
    Q_OBJECT
public:
    explicit FavoritesView(QWidget* canvas);

    QLabel* favoritesLabel() const { return label_; }
    QComboBox* favoritesCombo() const { return combo_; }
    FavoritesListBox* favoritesList() const { return list_; }
    QAction* labelCreateFavoriteAction() const { return create_; }
    QMenu* labelDeleteFavoriteMenu() const { return delete_; }

    // Fills the box with "name   - count" items; with no favourites the disabled item "Empty".
    // The favourite shown stays the box's choice when it is still listed.
    void setFavorites(const QStringList& names, const QList<int>& counts, const QString& shown);
    // The name of the favourite chosen in the box, or empty.
    QString chosenFavorite() const;

    static QString itemText(const QString& name, int count);

signals:
    void favoriteChosen();

private:
    QLabel* label_ = nullptr;
    QComboBox* combo_ = nullptr;
    FavoritesListBox* list_ = nullptr;
    QMenu* labelMenu_ = nullptr;
    QAction* create_ = nullptr;
    QMenu* delete_ = nullptr;
};
