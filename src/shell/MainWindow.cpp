/*
 * Implements the main window as the hub of the program. The constructor builds the canvas, menus,
 * bubble help and layout, then the browser controller, the playlist and organise controllers
 * sharing one PanelSetup, the viewer and the music editor, and wires them together. startUp shows
 * the splash, reads and applies the settings, asks for the password, and only then creates folders
 * and shows the frame. Leaving goes through mayQuit, which may refuse, and runExitSteps, which
 * saves settings, clears thumbnails and closes the other windows once. Geometry is handled in
 * twips; a frame asked for before the window manager framed the window is kept and applied again
 * from the move and resize events.
 */
#include "MainWindow.h"

#include "browser/BrowserController.h"
#include "browser/PanelSetup.h"
#include "browser/ThumbnailCache.h"
#include "common/AppPaths.h"
#include "common/SafeRemove.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "export/ExportProgressDialog.h"
#include "export/ViewerVideoExport.h"
#include "music/MusicEditorWindow.h"
#include "organise/FavoriteMenus.h"
#include "organise/FavoritesCommands.h"
#include "organise/FavoritesListBox.h"
#include "organise/FavoritesView.h"
#include "organise/FileCommands.h"
#include "organise/OrganiseController.h"
#include "platform/ShellLauncher.h"
#include "playlist/PlaylistController.h"
#include "shell/GuideWindow.h"
#include "shell/MainLayout.h"
#include "shell/MainMenus.h"
#include "shell/PasswordPrompt.h"
#include "shell/SavedWindowPlace.h"
#include "shell/ScreenTabOrder.h"
#include "shell/SettingsFile.h"
#include "shell/SplashWindow.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/ViewerWindow.h"
#include "widgets/HoverHelp.h"
#include "widgets/WindowAccessibility.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace
{
// Opened by the About menu's Website and Contact Us items.
const QString kWebsite = QStringLiteral("vistamare.example.org");
const QString kContact = QStringLiteral("hello@vistamare.example.org");

// Three lines in the white balloon at the top right; each control says all three, or leaves a
// line as the last control wrote it.
HoverHelp::Look helpLook()
{
    HoverHelp::Look look;
    look.names = {QStringLiteral("BubbleHelp"), QStringLiteral("BubbleHelp2"),
                  QStringLiteral("BubbleHelp3")};
    // Each line is 255 twips high and the tops step by 255 (20, 275, 530), so the three lines
    // touch without overlapping.
    for (const double top : {20, 275, 530})
        look.places << QRectF(6000, top, 3135, 255);
    look.bold = true;
    // Matches the engine's default bubbleFontSize of 8.25 points.
    look.points = 8.25;
    return look;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    WindowAccessibility::install();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vistamare Pictures  "));
    setWindowIcon(QIcon(QStringLiteral(":/images/vistamare.png")));

    // The single surface on which every subsystem places its controls; the layout and the tab
    // order are computed over its children.
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("Form1Canvas"));
    canvas_->setAutoFillBackground(true);
    // The controls have the small designed sizes of a classic desktop window: a compact font
    // keeps their captions whole.
    QFont compact = canvas_->font();
    compact.setPointSizeF(7.5);
    canvas_->setFont(compact);
    // The selectors are scoped by object name, so only the canvas gets the background and only
    // buttons on it lose their padding.
    canvas_->setStyleSheet(
        QStringLiteral("#Form1Canvas { background: black url(:/images/background.jpg); }"
                       "#Form1Canvas QPushButton { padding: 1px; }"));
    setCentralWidget(canvas_);

    menus_ = new MainMenus(menuBar());
    bubble_ = new HoverHelp(canvas_, helpLook());
    // Built after the bubble help, which it takes by reference.
    layout_ = new MainLayout(*this, canvas_, *bubble_);
    // These handlers reach the subsystems only when triggered, by which time the constructor has
    // built them.
    connectShellMenus();

    BrowserController::Setup browsing;
    browsing.window = this;
    browsing.canvas = canvas_;
    browsing.bubbleHelp = bubble_;
    browsing.thumbnailLoading = menus_->thumbnailLoadingAction;
    browsing.lockCheckBoxes = menus_->lockCheckBoxesAction;
    browsing.deleteSavedThumbnails = menus_->deleteSavedThumbnailsAction;
    // The lambda reads the frame at each call, so the browser always sees the current size, not
    // the one at construction.
    browsing.mainFrameSize = [this] { return frameTwips().size(); };
    browser_ = new BrowserController(browsing, this);
    const BrowsingState& shown = browser_->state();
    // One setup shared by the playlist and organise controllers, referring to the browser's state
    // and menus.
    const PanelSetup panels{*this, canvas_, *bubble_, *browser_, shown, browser_->menus()};
    playlist_ = new PlaylistController(panels);
    organise_ = new OrganiseController(panels);
    viewer_ = std::make_unique<ViewerWindow>(*this);
    viewer_->setMusicShow(new MusicSlideShow(*viewer_));
    musicEditor_ = std::make_unique<MusicEditorWindow>(*this, *playlist_, shown);
    connectSubsystems();

    // A provisional designed frame; applySettings replaces it during startUp.
    setFrameTwips(QRectF(AppSettings::DesignedLeft, AppSettings::DesignedTop,
                         AppSettings::DesignedWidth, AppSettings::DesignedHeight));
    ScreenTabOrder::apply(canvas_);
}

MainWindow::~MainWindow() = default;

void MainWindow::connectShellMenus()
{
    // The same sequence as closing the window: mayQuit may keep the program running, otherwise the
    // exit steps run before quitting.
    connect(menus_->exitAction, &QAction::triggered, this, [this] {
        if (!mayQuit())
            return;
        runExitSteps();
        QApplication::quit();
    });
    connect(menus_->websiteAction, &QAction::triggered, this,
            [] { ShellLauncher::openWebAddress(kWebsite); });
    connect(menus_->contactUsAction, &QAction::triggered, this,
            [] { ShellLauncher::startEmail(kContact); });
    connect(menus_->versionAction, &QAction::triggered, this, &MainWindow::showVersion);
    connect(menus_->guideAction, &QAction::triggered, this, &MainWindow::showGuide);
    // The click has already toggled the check mark, so the prompt is given the state before the
    // click; the mark is then set from the prompt's result, which can undo the toggle.
    connect(menus_->passwordAction, &QAction::triggered, this, [this](bool nowChecked) {
        const auto result = PasswordPrompt::change(PasswordDialogs::standard(this),
                                                   {!nowChecked, settings_.password});
        menus_->passwordAction->setChecked(result.on);
        // Kept only in memory; it reaches the settings file at exit, and only if Save Settings
        // When Exiting is checked.
        settings_.password = result.password;
    });
}

// The subsystems tell each other of their changes only through the connections made here.
void MainWindow::connectSubsystems()
{
    // Connecting and enabling in the same loop lifts the disabling done when the menus were built;
    // Delete All Saved ThumbNails is not in this list.
    const std::pair<QAction*, void (PlaylistController::*)()> playlistCommands[] = {
        {menus_->savePlaylistAction, &PlaylistController::savePlaylist},
        {menus_->makePlaylistAction, &PlaylistController::makePlaylist},
        {menus_->editSavedPlaylistAction, &PlaylistController::editPlaylist},
        {menus_->viewPlaylistAction, &PlaylistController::viewPlaylist},
    };
    for (const auto& [action, command] : playlistCommands) {
        connect(action, &QAction::triggered, playlist_, command);
        action->setEnabled(true);
    }

    browser_->setFavouritesList(organise_->favoritesView().favoritesList());
    // The playlist is asked each time, so the browser sees its current entries.
    browser_->setPlaylistEntries([this] { return playlist_->playlist().entries(); });
    connect(browser_, &BrowserController::playlistThumbnailMade, playlist_,
            &PlaylistController::thumbnailMade);
    connect(browser_, &BrowserController::thumbnailsForgotten, playlist_,
            &PlaylistController::thumbnailsForgotten);

    FavoritesCommands* favorites = &organise_->favorites();
    // The tick requested by awaitStartupTick in startUp rebuilds the favourite menus.
    connect(browser_, &BrowserController::startupTick, favorites,
            &FavoritesCommands::rebuildFavoriteMenus);
    connect(browser_, &BrowserController::folderLoaded, favorites, &FavoritesCommands::folderShown);
    connect(browser_, &BrowserController::addToFavoriteRequested, favorites,
            [favorites](const QString& favorite, const QString& picture) {
                // The signal gives the favourite first, but addPictureToFavorite takes the picture
                // first and the favourite by the name nameOf derives.
                favorites->addPictureToFavorite(picture, FavoriteMenus::nameOf(favorite));
            });
    connect(browser_, &BrowserController::deleteKeyPressed, &organise_->files(),
            &FileCommands::deleteFiles);

    // A long job in one panel keeps every panel from taking input; each answers for its own
    // controls.
    const auto everyPanelBusy = [this](bool busy) {
        browser_->setBusy(busy);
        playlist_->setBusy(busy);
        organise_->setBusy(busy);
    };
    connect(browser_, &BrowserController::busyChanged, this, everyPanelBusy);
    // Either the browser or the file commands can start a long job, and both reach the same
    // handler.
    connect(&organise_->files(), &FileCommands::busyChanged, this, everyPanelBusy);

    connect(playlist_, &PlaylistController::viewRequested, viewer_.get(),
            &ViewerWindow::startFromMainWindow);
    connect(viewer_.get(), &ViewerWindow::exportRequested, this,
            [this](const ViewerState& show, int intervalMs, const QString& playListName) {
                // The viewer is given as the export's parent window.
                ViewerVideoExport::run(viewer_.get(), show, intervalMs, playListName);
            });
    connect(playlist_, &PlaylistController::musicEditorRequested, musicEditor_.get(),
            &MusicEditorWindow::openFromMainWindow);
    // Besides the signal above, the playlist keeps a direct link to the editor.
    playlist_->setMusicEditorLink(musicEditor_.get());
}

void MainWindow::showVersion()
{
    UserMessage::info(this, tr("Vistamare picture organiser and slide-show maker, Version 3.2"),
                      tr("Version 3.2"));
}

void MainWindow::showGuide()
{
    // Made once on first use; later calls reuse it, and show, raise and activate bring it forward
    // even when already open.
    if (!guide_)
        guide_ = new GuideWindow(this);
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

QRectF MainWindow::frameTwips() const
{
    return Twips::frameOf(this);
}

void MainWindow::setFrameTwips(const QRectF& frame)
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // The gap between the outer and inner geometry is the window manager's decoration; before the
    // window is framed both are equal and the gap is 0. If the frame converts to 800 pixels wide
    // and the borders take 16, the window itself is resized to 784.
    const int extraW = outer.width() - inner.width();
    const int extraH = outer.height() - inner.height();
    // This request supersedes one still awaiting the frame, which the move and resize below
    // would otherwise apply over it.
    awaitedFrame_.reset();
    move(Twips::toPixels(frame.left()), Twips::toPixels(frame.top()));
    // The floor of 1 keeps the size positive when the frame is smaller than the decoration.
    resize(std::max(1, Twips::toPixels(frame.width()) - extraW),
           std::max(1, Twips::toPixels(frame.height()) - extraH));
    // Unframed, the outer size was just given to the window itself: a window manager's frame
    // would then make the window larger at every start.
    if (outer == inner)
        awaitedFrame_ = frame;
}

void MainWindow::applyAwaitedFrame()
{
    // Waits until a frame is awaited, the window is visible and the window manager has framed it.
    if (!awaitedFrame_ || !isVisible() || frameGeometry() == geometry())
        return;
    const QRectF frame = *awaitedFrame_;
    // Reset first; framed by now, setFrameTwips sees outer differ from inner and stores nothing
    // again, so its own move and resize events find nothing awaited.
    awaitedFrame_.reset();
    setFrameTwips(frame);
}

void MainWindow::initializeScreenCoordinates()
{
    // Rounded to whole twips; lastWidth and lastHeight are the previous size the resize rules
    // stretch from.
    const QRectF frame = frameTwips();
    lastTop = std::round(frame.top());
    lastLeft = std::round(frame.left());
    lastWidth = std::round(frame.width());
    lastHeight = std::round(frame.height());
}

bool MainWindow::startUp(const StartupOptions& options)
{
    std::unique_ptr<SplashWindow> splash;
    if (options.showSplash) {
        splash = std::make_unique<SplashWindow>();
        splash->show();
        splash->repaint();
        // Lets the splash paint before the settings are read.
        QApplication::processEvents();
    }
    initializeScreenCoordinates();

    QString unreadable;
    // Checked before reading, so an unreadable file still counts as saved and does not bring the
    // first-start placement.
    const bool saved = QFileInfo::exists(AppPaths::settingsFile());
    settings_ = SettingsFile::read(AppPaths::settingsFile(), &unreadable);
    if (!unreadable.isEmpty())
        UserMessage::error(
            splash.get(), UserMessage::failureText(tr("The settings could not be read; the program "
                                                      "starts without them."),
                                                   AppPaths::settingsFile(), unreadable));
    applySettings(saved);
    QString renewedPassword;
    if (settings_.passwordProtection &&
        !PasswordPrompt::ask(splash.get(), settings_.password, &renewedPassword))
        return false;
    // The prompt may hand back a renewed stored password; the old one stays when it hands back
    // none.
    if (!renewedPassword.isEmpty())
        settings_.password = renewedPassword;
    // Only now may the start-up write: a start refused at the password leaves no trace. The
    // browser's first tick makes the current folder's thumbnail folder.
    AppPaths::ensureFolders();
    browser_->awaitStartupTick();

    // A zero pause, as tests use, skips the wait.
    if (options.splashPauseMs > 0)
        QThread::msleep(options.splashPauseMs);
    // The splash is gone before the first playlist is made and the main frame is shown.
    splash.reset();
    playlist_->makePlaylist();
    layout_->showFrame();
    return true;
}

void MainWindow::applySettings(bool saved)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect frame = Twips::toPixelRect(
        QRectF(settings_.left, settings_.top, settings_.width, settings_.height));
    const QRect designed =
        Twips::toPixelRect(QRectF(AppSettings::DesignedLeft, AppSettings::DesignedTop,
                                  AppSettings::DesignedWidth, AppSettings::DesignedHeight));
    // With no primary screen an empty rectangle is passed.
    QRect placed =
        SavedWindowPlace::usable(frame, screens, primary ? primary->geometry() : QRect(), designed);
    // Without a settings file the first-start size on the primary screen's available area replaces
    // the usable frame; with no primary screen the usable frame stays.
    if (!saved && primary)
        placed = SavedWindowPlace::firstStart(primary->availableGeometry(), designed.size());
    // Settings change only when the placement moved, so an unchanged frame keeps its exact twip
    // values instead of round-tripping through pixels.
    if (placed != frame) {
        settings_.left = Twips::fromPixels(placed.left());
        settings_.top = Twips::fromPixels(placed.top());
        settings_.width = Twips::fromPixels(placed.width());
        settings_.height = Twips::fromPixels(placed.height());
    }
    setFrameTwips(QRectF(settings_.left, settings_.top, settings_.width, settings_.height));
    menus_->thumbnailLoadingAction->setChecked(settings_.thumbnailLoading);
    menus_->thumbnailSavingAction->setChecked(settings_.thumbnailSaving);
    menus_->passwordAction->setChecked(settings_.passwordProtection);
}

void MainWindow::runExitSteps()
{
    // File > Exit and the close event can both reach here; the flag makes the second call do
    // nothing.
    if (exitDone_)
        return;
    exitDone_ = true;

    // When Save Settings When Exiting is unchecked nothing of this run is written, including a
    // changed password.
    if (menus_->saveSettingsAction->isChecked()) {
        // Rounded to whole twips as in initializeScreenCoordinates.
        const QRectF frame = frameTwips();
        settings_.top = std::round(frame.top());
        settings_.left = std::round(frame.left());
        settings_.width = std::round(frame.width());
        settings_.height = std::round(frame.height());
        settings_.thumbnailLoading = menus_->thumbnailLoadingAction->isChecked();
        settings_.thumbnailSaving = menus_->thumbnailSavingAction->isChecked();
        settings_.passwordProtection = menus_->passwordAction->isChecked();
        QString error;
        if (!SettingsFile::write(AppPaths::settingsFile(), settings_, &error))
            UserMessage::error(this,
                               UserMessage::failureText(tr("The settings could not be saved."),
                                                        AppPaths::settingsFile(), error));
    }

    const QString thumbs = AppPaths::thumbsRoot();
    // With thumbnail saving off, the thumbnail folder is emptied and made again, so it still
    // exists at the next start.
    if (!menus_->thumbnailSavingAction->isChecked()) {
        SafeRemove::emptyFolder(thumbs);
        QDir().mkpath(thumbs);
    }
    // Runs whether or not thumbnails are kept.
    ThumbnailCache::removeEmptyFolders();

    if (guide_)
        guide_->close();
    // The other windows close after the settings and thumbnails are dealt with, the music editor
    // without saving and the browser's last.
    organise_->closeWindows();
    viewer_->close();
    // The editor's unsaved work was asked about before the exit began.
    musicEditor_->exitNoSave();
    browser_->closeWindows();
}

bool MainWindow::mayQuit()
{
    // A running export asks first; answering no keeps the program running before the music editor
    // is asked.
    if (ExportProgressDialog::anyRunning() &&
        !UserMessage::askYesNo(this, QStringLiteral("A video is still being exported. Stop the "
                                                    "export and quit? Its unfinished file is "
                                                    "removed.")))
        return false;
    // The music editor then decides whether its unsaved work lets the program end.
    return musicEditor_->settleUnsavedWork();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayQuit()) {
        event->ignore(); // the user kept the program running for its work under way
        return;
    }
    runExitSteps();
    event->accept();
    // Quits the whole application, not just this window, once the close is accepted.
    QApplication::quit();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The fitting runs only at the first show; later shows keep the current layout.
    if (fittedToClientArea_)
        return;
    fittedToClientArea_ = true;
    // The client area's height is known only once the window stands on screen with its menu bar.
    QTimer::singleShot(0, this, [this] { layout_->fitToClientArea(); });
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager's framing can arrive as a move, which may be the first moment the awaited
    // frame can be applied.
    applyAwaitedFrame();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyAwaitedFrame();
    // Skipped while minimized, so the controls are not fitted to a minimized size; lastWidth and
    // lastHeight give the previous size the rules stretch from.
    if (!isMinimized())
        layout_->windowResized(lastWidth, lastHeight);
    // The layout moves the controls with the window; the Tab key follows them.
    ScreenTabOrder::apply(canvas_);
}
