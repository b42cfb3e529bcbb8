#include "BenchApplication.h"

#include "pictures/PictureMemory.h"

BenchApplication::BenchApplication(int& argc, char** argv) : QApplication(prepared(argc), argv)
{
    Q_INIT_RESOURCE(vistamare); // the resources live in the static library
}

int& BenchApplication::prepared(int& argc)
{
    PictureMemory::keepFreedBlocks();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}
