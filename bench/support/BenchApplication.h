#pragma once

#include <QApplication>

// The application of a benchmark that builds the program's windows: offscreen, with the
// program's resources and its heap setting for picture memory, so that it measures what the
// program does.
class BenchApplication : public QApplication
{
public:
    BenchApplication(int& argc, char** argv);

private:
    // Run before QApplication is built, which reads the platform and starts no thread before.
    static int& prepared(int& argc);
};
