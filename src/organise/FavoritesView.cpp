/*
 * Builds the favourites controls on the canvas and keeps the drop-down box in step with the
 * favourites it is given. The constructor creates the label with its right-press menu, the box and
 * the list, all placed in twips and left hidden. setFavorites refills the box with its signals
 * blocked and stores each bare name as the item's data. chosenFavorite reads that data back, so
 * the shown text with its count is never parsed.
 */
#include "FavoritesView.h"

#include "common/Twips.h"
#include "organise/FavoritesListBox.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace
{

// The label opens its menu on a right press.
class MenuLabel : public QLabel
{
public:
    MenuLabel(const QString& text, QMenu* menu, QWidget* parent) : QLabel(text, parent), menu_(menu)
    {
    }

protected:
    // A right press pops the menu up, and every press, right or not, still reaches QLabel's own
    // handling.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            menu_->popup(event->globalPosition().toPoint());
        QLabel::mousePressEvent(event);
    }

private:
    // The label only pops this menu up; its parent widget owns it.
    QMenu* menu_;
};

} // namespace

FavoritesView::FavoritesView(QWidget* canvas) : QObject(canvas)
{
    // The menu's parent is the canvas, not the label; the Delete Favorite entry is a submenu left
    // empty here.
    labelMenu_ = new QMenu(canvas);
    labelMenu_->setObjectName(QStringLiteral("mnuFavs"));
    create_ = labelMenu_->addAction(tr("Create New Favorite"));
    create_->setObjectName(QStringLiteral("mnuCreateFavorite3"));
    delete_ = labelMenu_->addMenu(tr("Delete Favorite"));
    delete_->setObjectName(QStringLiteral("delfav3"));

    label_ = new MenuLabel(tr("Favorites"), labelMenu_, canvas);
    label_->setObjectName(QStringLiteral("FavoritesLabel"));
    label_->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Maiandra GD"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    label_->setFont(font);
    label_->setAutoFillBackground(true);
    label_->setStyleSheet(QStringLiteral("#FavoritesLabel { color: palette(highlighted-text); "
                                         "background: #C00000; }"));
    Twips::place(label_, QRectF(30, 3600, 2750, 375));
    label_->hide();

    combo_ = new QComboBox(canvas);
    combo_->setObjectName(QStringLiteral("FavoritesCombo1"));
    combo_->setAccessibleName(tr("Favorites"));
    combo_->setPlaceholderText(tr("Favorites"));
    // The drop-down list wears the box's colours too: on its own it would keep the box's white
    // text on the style's light ground. The favourite under the pointer is shown the other way
    // round.
    combo_->setStyleSheet(QStringLiteral(
        "#FavoritesCombo1, #FavoritesCombo1 QAbstractItemView { color: palette(highlighted-text); "
        "background: palette(highlight); selection-color: palette(highlight); "
        "selection-background-color: palette(highlighted-text); }"));
    Twips::place(combo_, QRectF(25, 3960, 2750, 315));
    combo_->hide();
    // activated is emitted only when the user picks an item, so neither setFavorites nor a
    // program-set index emits favoriteChosen.
    connect(combo_, &QComboBox::activated, this, &FavoritesView::favoriteChosen);

    list_ = new FavoritesListBox(canvas);
    list_->hide();
}

QString FavoritesView::itemText(const QString& name, int count)
{
    // For example, itemText("Cats", 12) gives "Cats   -  12": the name, three spaces, a dash, then
    // two spaces before the count.
    return name + QStringLiteral("   - ") + QStringLiteral(" %1").arg(count);
}

void FavoritesView::setFavorites(const QStringList& names, const QList<int>& counts,
                                 const QString& shown)
{
    // Blocks the box's signals while it is cleared and refilled.
    const QSignalBlocker blocker(combo_);
    combo_->clear();
    // The "Empty" item carries no data, so chosenFavorite gives an empty name while it is current.
    if (names.isEmpty()) {
        combo_->addItem(tr("Empty"));
        combo_->setCurrentIndex(0);
        combo_->setEnabled(false);
        return;
    }
    for (int i = 0; i < names.size(); ++i)
        combo_->addItem(itemText(names.at(i), counts.value(i)), names.at(i));
    // indexOf gives -1 when the shown favourite is no longer listed, and an empty shown gives -1
    // too, leaving the placeholder with no choice; names {"A", "B"} with shown "B" select index 1.
    combo_->setCurrentIndex(shown.isEmpty() ? -1 : int(names.indexOf(shown)));
    combo_->setEnabled(true);
}

QString FavoritesView::chosenFavorite() const
{
    return combo_->currentIndex() < 0 ? QString() : combo_->currentData().toString();
}
