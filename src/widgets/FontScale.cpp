#include "FontScale.h"

#include <QList>
#include <QVariant>
#include <QWidget>
#include <utility>

namespace
{

constexpr char kDesigned[] = "vistamareDesignedPoints";
// The size apply() last gave the face, to tell a face the program set since from one apply() set,
// and the scale apply() last set.
constexpr char kGiven[] = "vistamareGivenPoints";
constexpr char kScale[] = "vistamareFontScale";

// The designed size of widget's face, or 0 for a face sized in pixels.
double designedPoints(QWidget* widget, double previousScale)
{
    // A control not yet shown takes its face from its style sheet only when first polished.
    widget->ensurePolished();
    const double now = widget->font().pointSizeF();
    if (now <= 0)
        return 0;
    const QVariant given = widget->property(kGiven);
    if (given.isValid() && qFuzzyCompare(given.toDouble(), now))
        return widget->property(kDesigned).toDouble();
    // A control made since with a face of its own was given its designed face; one that took
    // its parent's, and a face the program changed since, are of the scale of that time.
    if (!given.isValid() && widget->testAttribute(Qt::WA_SetFont))
        return now;
    return now / previousScale;
}

} // namespace

namespace FontScale
{

void apply(QWidget* area, double scale)
{
    const QVariant last = area->property(kScale);
    const double previousScale = last.isValid() ? last.toDouble() : 1.0;
    area->setProperty(kScale, scale);

    // Every face is read before any is set: a parent's new face reaches its children at once.
    // Each control's face is set on it, not left to follow its parent's: under a style sheet a
    // control keeps the face it had when it was first styled.
    QList<std::pair<QWidget*, double>> faces;
    QList<QWidget*> inside{area};
    while (!inside.isEmpty()) {
        QWidget* widget = inside.takeFirst();
        faces.append({widget, designedPoints(widget, previousScale)});
        for (QObject* child : widget->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow())
                inside.append(control);
        }
    }
    for (const auto& [widget, designed] : faces) {
        if (designed <= 0)
            continue;
        widget->setProperty(kDesigned, designed);
        QFont font = widget->font();
        if (!qFuzzyCompare(font.pointSizeF(), designed * scale)) {
            font.setPointSizeF(designed * scale);
            widget->setFont(font);
        }
        widget->setProperty(kGiven, widget->font().pointSizeF());
    }
}

} // namespace FontScale
