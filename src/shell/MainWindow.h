#pragma once

#include "shell/AppSettings.h"

#include <QMainWindow>
#include <QRectF>
#include <memory>
#include <optional>

class HoverHelp;
class BrowserController;
class GuideWindow;
class MainLayout;
class MainMenus;
class MusicEditorWindow;
class OrganiseController;
class PlaylistController;
class ViewerWindow;

// How start-up behaves; tests start instantly with no splash pause.
struct StartupOptions {
    int splashPauseMs = 2500;
    bool showSplash = true;
};

// The main window: the hub that lives for the whole run. It owns the menu bar, the canvas on
// which every subsystem places its controls (in twips), the bubble-help lines, the settings and
// one controller per subsystem; the controllers do the work.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The load step. False when the program must end at once (the password was not given):
    // nothing is saved then.
    bool startUp(const StartupOptions& options = {});
    // The exit steps; run once, by closing the window or by File > Exit.
    void runExitSteps();

    QWidget* canvas() const { return canvas_; }
    MainMenus& menus() const { return *menus_; }
    HoverHelp& bubbleHelp() const { return *bubble_; }
    AppSettings& settings() { return settings_; }
    MainLayout& mainLayout() const { return *layout_; }

    BrowserController& browser() const { return *browser_; }
    PlaylistController& playlist() const { return *playlist_; }
    OrganiseController& organise() const { return *organise_; }
    ViewerWindow& viewer() const { return *viewer_; }
    MusicEditorWindow& musicEditor() const { return *musicEditor_; }
    // F1's guide, made when first asked for.
    GuideWindow* guide() const { return guide_; }

    // The window's outer (frame) geometry in twips.
    QRectF frameTwips() const;
    void setFrameTwips(const QRectF& frame);

    void initializeScreenCoordinates();

    double lastTop = AppSettings::DesignedTop;
    double lastLeft = AppSettings::DesignedLeft;
    double lastWidth = AppSettings::DesignedWidth;
    double lastHeight = AppSettings::DesignedHeight;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Asks about work still under way (an export, the music editor's unsaved work); false when
    // the user keeps the program running.
    bool mayQuit();
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectShellMenus();
    void connectSubsystems();
    // saved: the settings came from a file; without one the window opens at a comfortable size.
    void applySettings(bool saved);
    void applyAwaitedFrame();
    void showVersion();
    void showGuide();

    QWidget* canvas_ = nullptr;
    MainMenus* menus_ = nullptr;
    HoverHelp* bubble_ = nullptr;
    MainLayout* layout_ = nullptr;
    AppSettings settings_;
    BrowserController* browser_ = nullptr;
    PlaylistController* playlist_ = nullptr;
    OrganiseController* organise_ = nullptr;
    std::unique_ptr<ViewerWindow> viewer_;
    std::unique_ptr<MusicEditorWindow> musicEditor_;
    GuideWindow* guide_ = nullptr;
    bool exitDone_ = false;
    bool fittedToClientArea_ = false;
    // The outer geometry asked for before the window manager had framed the window, when the
    // frame's size was not yet known; applied again once it is.
    std::optional<QRectF> awaitedFrame_;
};
