/*
 * Sets the Tab order over hand-placed controls. apply collects the Tab-taking controls in area,
 * skipping windows and anything inside another Tab-taking control. It records each control's
 * rectangle in area's coordinates, then chains setTabOrder along the order that readingOrder
 * returns. readingOrder sorts by top, groups rectangles that overlap vertically into bands, and
 * sorts each band by left.
 */
#include "ScreenTabOrder.h"

#include <QWidget>
#include <algorithm>
#include <numeric>

QList<int> ScreenTabOrder::readingOrder(const QList<QRect>& places)
{
    QList<int> byTop(places.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    // A stable sort keeps rectangles with equal tops in their input order.
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](int a, int b) { return places[a].top() < places[b].top(); });

    QList<int> order;
    QList<int> band;
    int bandBottom = 0;
    const auto closeBand = [&] {
        std::stable_sort(band.begin(), band.end(), [&](int a, int b) {
            const QRect& p = places[a];
            const QRect& q = places[b];
            return p.left() != q.left() ? p.left() < q.left() : p.top() < q.top();
        });
        order += band;
        band.clear();
    };
    for (const int k : byTop) {
        const QRect& place = places[k];
        // A new band starts only when a top lies below every bottom seen so far. For example, a
        // list at x=300 with top 0 and height 200, and buttons at x=0 with tops 0 and 50, form one
        // band: the buttons come first, then the list.
        if (!band.isEmpty() && place.top() > bandBottom)
            closeBand();
        bandBottom = band.isEmpty() ? place.bottom() : std::max(bandBottom, place.bottom());
        band.append(k);
    }
    // Closes the last band. With no places, nothing is added.
    closeBand();
    return order;
}

void ScreenTabOrder::apply(QWidget* area)
{
    const auto takesTab = [](const QWidget* widget) {
        // A widget with a focus proxy is skipped, so its proxy stands for it.
        return (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
    };
    QList<QWidget*> controls;
    QList<QRect> places;
    for (QWidget* widget : area->findChildren<QWidget*>()) {
        if (widget->isWindow() || !takesTab(widget))
            continue;
        bool part = false;
        // Walks up as far as area. A control inside a separate window or inside another Tab-taking
        // control is left to that holder.
        for (QWidget* holder = widget->parentWidget(); holder && holder != area && !part;
             holder = holder->parentWidget())
            part = holder->isWindow() || takesTab(holder);
        if (part)
            continue;
        controls.append(widget);
        places.append(QRect(widget->mapTo(area, QPoint(0, 0)), widget->size()));
    }
    const QList<int> order = readingOrder(places);
    // Chains consecutive pairs; with fewer than two controls nothing changes.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(controls[order[i - 1]], controls[order[i]]);
}
