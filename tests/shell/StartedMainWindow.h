#pragma once

#include "common/AppPaths.h"
#include "shell/MainWindow.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A main window started as the program starts it, with its settings and folders in a folder of
// its own that goes when the fixture does. Anything the start should find (a settings file) is
// written between openFolder() and start().
class StartedMainWindow
{
public:
    StartedMainWindow() = default;
    ~StartedMainWindow() { stop(); }
    StartedMainWindow(const StartedMainWindow&) = delete;
    StartedMainWindow& operator=(const StartedMainWindow&) = delete;

    void openFolder()
    {
        AppPaths::setAppDirForTesting(app_.path());
        AppPaths::ensureFolders();
    }
    // Without a frame the window opens exactly at its designed outer size.
    [[nodiscard]] bool start(bool framed = true)
    {
        openFolder();
        window_ = std::make_unique<MainWindow>();
        window_->setWindowFlag(Qt::FramelessWindowHint, !framed);
        if (!window_->startUp({0, false}))
            return false;
        window_->show();
        return QTest::qWaitForWindowExposed(window_.get());
    }
    void stop()
    {
        window_.reset();
        AppPaths::setAppDirForTesting(QString());
    }

    MainWindow& operator*() const { return *window_; }
    MainWindow* operator->() const { return window_.get(); }

private:
    QTemporaryDir app_;
    std::unique_ptr<MainWindow> window_;
};
