/*
 * Builds an http or mailto address and hands it to the desktop; each returns false when the
 * address is invalid or the desktop could not open it.
 */
#include "ShellLauncher.h"

#include <QDesktopServices>
#include <QUrl>

namespace ShellLauncher
{

bool openWebAddress(const QString& hostWithoutScheme)
{
    const QUrl url(QStringLiteral("http://") + hostWithoutScheme, QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool startEmail(const QString& recipient)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(recipient);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace ShellLauncher
