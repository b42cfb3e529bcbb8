#pragma once

#include <QList>
#include <QRect>

class QWidget;

// The Tab key's order over a window whose controls are placed by hand: as the window reads,
// band after band from the top, and within a band column by column from the left. A band is a
// run of controls that overlap one another from top to bottom, so that a tall list beside a
// column of smaller controls reads after the whole column rather than in the middle of it.
class ScreenTabOrder
{
public:
    // The order in which the rectangles read; indices into places.
    static QList<int> readingOrder(const QList<QRect>& places);
    // Gives the controls inside area that take the focus by Tab that order, from where they are
    // now. A control's own parts (a combo box's text field) keep their place inside it.
    static void apply(QWidget* area);
};
