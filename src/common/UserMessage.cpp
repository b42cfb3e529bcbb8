/*
 * Shows standard message boxes with an OK button or a two-way choice. It also builds the text for
 * file-system failures.
 */
#include "UserMessage.h"

namespace UserMessage
{

void info(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void error(QWidget* parent, const QString& text, const QString& title)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& title)
{
    // Only an explicit Yes gives true; any other result of the dialog gives false.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool askOkCancel(QWidget* parent, const QString& text, const QString& title)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

QString failureText(const QString& what, const QString& path, const QString& reason)
{
    // Three lines: what failed, the path and the reason. The one-pass arg means a "%1" inside the
    // path is not replaced again.
    return QStringLiteral("%1\n%2\n%3").arg(what, path, reason);
}

} // namespace UserMessage
