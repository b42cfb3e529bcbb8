#include "WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace
{

// Asked for each class of an object from the most derived one up, after the toolkit's own
// answer for that class. Only the program's windows made straight from a plain widget are
// answered here; every toolkit window class (dialogs, menus, main windows) keeps its own.
QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QMetaObject* meta = object->metaObject();
    if (className != QLatin1String(meta->className()) ||
        meta->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                            : QAccessible::Window);
}

} // namespace

void WindowAccessibility::install()
{
    QAccessible::installFactory(windowInterface);
}
