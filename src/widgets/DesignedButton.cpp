/*
 * Creates a named push button with its caption and places it by its twip rectangle.
 */
#include "DesignedButton.h"

#include "common/Twips.h"

#include <QPushButton>

namespace DesignedButton
{

QPushButton* make(QWidget* parent, const QString& name, const QString& caption, const QRectF& twips)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    Twips::place(button, twips);
    return button;
}

} // namespace DesignedButton
