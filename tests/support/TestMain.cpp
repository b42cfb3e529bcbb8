#include "TestRegistry.h"

#include <QApplication>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstring>

// Runs every registered test class. "-class Name" (before the usual Qt Test arguments) runs one.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(vistamare);      // the resources live in the static library
    std::setlocale(LC_NUMERIC, "C"); // libmpv refuses to start under another numeric locale
    QApplication::setApplicationName("Vistamare-tests");

    const char* only = nullptr;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-class") == 0 && i + 1 < argc) {
            only = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }

    int passed = 0;
    int failed = 0;
    for (const auto& entry : TestRegistry::entries()) {
        if (only && std::strcmp(only, entry.name) != 0)
            continue;
        auto test = entry.make();
        if (QTest::qExec(test.get(), int(args.size()), args.data()) == 0)
            ++passed;
        else
            ++failed;
    }
    std::printf("classes: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
