#pragma once

#include <QStyledItemDelegate>

// A song list's line with the song's tempo at its right end, beside the file name, which stays
// the line's text.
class SongTempoDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The role of a line's tempo text ("120 bpm", "analysing", ...).
    static constexpr int TempoRole = Qt::UserRole + 7;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
