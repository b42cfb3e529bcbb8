#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes with the program's title as caption unless another is given.
namespace UserMessage
{

inline const QString DefaultTitle = QStringLiteral("Vistamare");

void info(QWidget* parent, const QString& text, const QString& title = DefaultTitle);
void error(QWidget* parent, const QString& text, const QString& title = DefaultTitle);
bool askYesNo(QWidget* parent, const QString& text, const QString& title = DefaultTitle);
bool askOkCancel(QWidget* parent, const QString& text, const QString& title = DefaultTitle);

// A file-system failure told with the path and the system's reason.
QString failureText(const QString& what, const QString& path, const QString& reason);

} // namespace UserMessage
