#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>

#include <QMenu>

// The five favourites sub-menus: add (file list, grid) and delete (file list, grid, favourites
// label). Each holds one item per favourite, item i captioned with the name of favourite i, or
// the single disabled item "Empty" when there are none.
class FavoriteMenus : public QObject
{
    Q_OBJECT
public:
    enum Family {
        AddFromFileList,
        AddFromPictureMenu,
        DeleteFromFileList,
        DeleteFromPictureMenu,
        DeleteFromLabelMenu,
        FamilyCount
    };

    explicit FavoriteMenus(QObject* parent = nullptr);

    void setMenu(Family array, QMenu* menu);
    QMenu* menu(Family array) const { return menus_[array]; }
    void rebuild(const QStringList& names);
    const QStringList& names() const { return names_; }

    // A menu caption shows "&" literally instead of taking it as a mnemonic.
    static QString caption(const QString& name);
    static QString nameOf(const QString& caption);

signals:
    void chosen(FavoriteMenus::Family array, int index, const QString& name);

private:
    void fill(Family array);

    std::array<QPointer<QMenu>, FamilyCount> menus_;
    QStringList names_;
};
