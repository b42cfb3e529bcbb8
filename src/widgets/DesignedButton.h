#pragma once

#include <QString>

class QPushButton;
class QRectF;
class QWidget;

// A push button as a window's design gives it: a caption, a designed name and a place in twips.
namespace DesignedButton
{

QPushButton* make(QWidget* parent, const QString& name, const QString& caption,
                  const QRectF& twips);

} // namespace DesignedButton
