#include "Screenshot.h"

#include <QDir>
#include <QTest>
#include <QWidget>

namespace Screenshot
{

void save(QWidget& window, const char* name)
{
    const QString folder = qEnvironmentVariable("VISTAMARE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(1000); // let pictures decoded in the pool arrive
    window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}

} // namespace Screenshot
