#include "common/AppPaths.h"
#include "shell/Form1.h"
#include "shell/OpenWith.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(vistamare); // the resources live in the static library
    QApplication::setApplicationName(QStringLiteral("Vistamare"));
    QApplication::setOrganizationName(QStringLiteral("Vistamare"));
    // libmpv refuses to start under a numeric locale other than "C".
    std::setlocale(LC_NUMERIC, "C");

    AppPaths::ensureFolders();
    Form1 form;
    if (!form.startUp())
        return 0;
    form.show();
    // "vistamare FILE" or "vistamare FOLDER", as a file manager's Open With starts it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        OpenWith::open(form, arguments.at(1));
    return app.exec();
}
