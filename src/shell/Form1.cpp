/*
 * Builds the main window: a black, picture-backed canvas with a compact font, the menus, the
 * bubble help and the layout, then the browser, play-list, organise, viewer and music parts.
 * startUp runs once before the window is shown: splash, settings fitted to the screens, an
 * optional password, the play list, the frame and the bubble help. The frame is kept in twips. A
 * frame placed before the window has borders is held in awaitedFrame_ and placed again on a later
 * move or resize. runExitSteps runs once, whether Exit or closing the window ends the program.
 */
#include "Form1.h"

#include "browser/BrowserController.h"
#include "common/AppPaths.h"
#include "common/SafeRemove.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "music/Music.h"
#include "organise/OrganiseController.h"
#include "platform/ShellLauncher.h"
#include "playlist/PlaylistController.h"
#include "shell/BubbleHelp.h"
#include "shell/Form2.h"
#include "shell/GuideWindow.h"
#include "shell/MainBubbleHelp.h"
#include "shell/MainLayout.h"
#include "shell/MainMenus.h"
#include "shell/PasswordPrompt.h"
#include "shell/SettingsFile.h"
#include "shell/SavedWindowPlace.h"
#include "viewer/MusicSlideShow.h"
#include "viewer/ViewForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {
const QString kWebsite = QStringLiteral("vistamare.example.org");
const QString kContact = QStringLiteral("hello@vistamare.example.org");
} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vistamare Pictures  "));
    setWindowIcon(QIcon(QStringLiteral(":/images/vistamare.png")));

    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("Form1Canvas"));
    canvas_->setAutoFillBackground(true);
    // The controls have the small designed sizes of a classic desktop window: a compact font
    // keeps their captions whole.
    QFont compact = canvas_->font();
    compact.setPointSizeF(7.5);
    canvas_->setFont(compact);
    canvas_->setStyleSheet(
        QStringLiteral("#Form1Canvas { background: black url(:/images/background.jpg); }"
                       "#Form1Canvas QPushButton { padding: 1px; }"));
    setCentralWidget(canvas_);

    menus_ = new MainMenus(menuBar());
    bubble_ = new BubbleHelp(canvas_);
    layout_ = new MainLayout(*this);
    connectShellMenus();

    browser_ = new BrowserController(*this);
    playlist_ = new PlaylistController(*this);
    organise_ = new OrganiseController(*this);
    viewForm_ = std::make_unique<ViewForm>(*this);
    viewForm_->setMusicShow(new MusicSlideShow(*viewForm_));
    music_ = std::make_unique<Music>(*this);

    // A window not yet shown may have no frame; setFrameTwips then keeps this designed frame
    // awaited until a frame appears.
    setFrameTwips(QRectF(AppSettings::DesignedLeft, AppSettings::DesignedTop,
                         AppSettings::DesignedWidth, AppSettings::DesignedHeight));
}

Form1::~Form1() = default;

void Form1::connectShellMenus()
{
    // Exit runs the exit steps before quitting; exitDone_ keeps a later closeEvent from running
    // them a second time.
    connect(menus_->mnuExit, &QAction::triggered, this, [this] {
        runExitSteps();
        QApplication::quit();
    });
    connect(menus_->mnuWebsite, &QAction::triggered, this,
            [] { ShellLauncher::openWebAddress(kWebsite); });
    connect(menus_->mnuContactUs, &QAction::triggered, this,
            [] { ShellLauncher::startEmail(kContact); });
    connect(menus_->mnuVersion, &QAction::triggered, this, &Form1::showVersion);
    connect(menus_->mnuGuide, &QAction::triggered, this, &Form1::showGuide);
    // The action has already flipped its check when triggered, so !nowChecked is the state before
    // the click. The check mark then follows the prompt's result rather than the click.
    connect(menus_->mnuPassword, &QAction::triggered, this, [this](bool nowChecked) {
        const auto result = PasswordPrompt::change(PasswordDialogs::standard(this),
                                                   {!nowChecked, settings_.Password});
        menus_->mnuPassword->setChecked(result.on);
        settings_.Password = result.password;
    });
}

void Form1::showVersion()
{
    UserMessage::info(this, tr("Vistamare picture organiser and slide-show maker, Version 3.2"),
                      tr("Version 3.2"));
}

void Form1::showGuide()
{
    // Created on first use and kept; later calls show, raise and focus the same window.
    if (!guide_)
        guide_ = new GuideWindow(this);
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

QRectF Form1::frameTwips() const
{
    // The outer frame, title bar and borders included, is what the settings store.
    const QRect frame = frameGeometry();
    return QRectF(Twips::fromPixels(frame.x()), Twips::fromPixels(frame.y()),
                  Twips::fromPixels(frame.width()), Twips::fromPixels(frame.height()));
}

void Form1::setFrameTwips(const QRectF& frame)
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // extraW and extraH are the border sizes. With an outer 800 by 600 and an inner 784 by 570
    // they are 16 and 30, so an 800-pixel-wide frame resizes the window to 784.
    const int extraW = outer.width() - inner.width();
    const int extraH = outer.height() - inner.height();
    move(Twips::toPixels(frame.left()), Twips::toPixels(frame.top()));
    // At least one pixel each way, so borders wider than the requested size never give a zero or
    // negative size.
    resize(std::max(1, Twips::toPixels(frame.width()) - extraW),
           std::max(1, Twips::toPixels(frame.height()) - extraH));
    // Unframed, the outer size was just given to the window itself: a window manager's frame
    // would then make the window larger at every start.
    if (outer == inner)
        awaitedFrame_ = frame;
    else
        awaitedFrame_.reset();
}

void Form1::applyAwaitedFrame()
{
    // Nothing to do until the window is visible and has a frame of its own.
    if (!awaitedFrame_ || !isVisible() || frameGeometry() == geometry())
        return;
    const QRectF frame = *awaitedFrame_;
    // Cleared before placing again: setFrameTwips moves and resizes the window, and so re-enters
    // here through moveEvent and resizeEvent.
    awaitedFrame_.reset();
    setFrameTwips(frame);
}

void Form1::InitializeScreenCoordinates()
{
    const QRectF frame = frameTwips();
    LastTop = std::round(frame.top());
    LastLeft = std::round(frame.left());
    LastWidth = std::round(frame.width());
    LastHeight = std::round(frame.height());
}

bool Form1::startUp(const StartupOptions& options)
{
    StartupPending = true;
    std::unique_ptr<Form2> splash;
    if (options.showSplash) {
        splash = std::make_unique<Form2>();
        splash->show();
        // repaint and processEvents let the splash draw before the settings are read and the play
        // list is built, since those keep the event loop waiting.
        splash->repaint();
        QApplication::processEvents();
    }
    InitializeScreenCoordinates();

    QString unreadable;
    settings_ = SettingsFile::read(AppPaths::settingsFile(), &unreadable);
    // An unreadable settings file is reported over the splash, and startup carries on with
    // whatever SettingsFile::read returned.
    if (!unreadable.isEmpty())
        UserMessage::error(splash.get(), UserMessage::failureText(
                                             tr("The settings could not be read; the program "
                                                "starts without them."),
                                             AppPaths::settingsFile(), unreadable));
    applySettings();
    // A refused password ends startup with false before the play list or frame is shown; the
    // splash closes as its pointer leaves scope.
    if (settings_.PasswordProtection && !PasswordPrompt::ask(splash.get(), settings_.Password))
        return false;

    if (options.splashPauseMs > 0)
        QThread::msleep(options.splashPauseMs);
    splash.reset();
    playlist_->MakePlaylist();
    layout_->showFrame();
    MainBubbleHelp::attachAll(*this);
    return true;
}

void Form1::applySettings()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect saved = Twips::toPixelRect(
        QRectF(settings_.Left, settings_.Top, settings_.Width, settings_.Height));
    const QRect designed =
        Twips::toPixelRect(QRectF(AppSettings::DesignedLeft, AppSettings::DesignedTop,
                                  AppSettings::DesignedWidth, AppSettings::DesignedHeight));
    const QRect placed = SavedWindowPlace::usable(saved, screens,
                                                 primary ? primary->geometry() : QRect(), designed);
    // A place that differs from the saved one is written back into the settings in twips, so a
    // later save stores the place actually used.
    if (placed != saved) {
        settings_.Left = Twips::fromPixels(placed.left());
        settings_.Top = Twips::fromPixels(placed.top());
        settings_.Width = Twips::fromPixels(placed.width());
        settings_.Height = Twips::fromPixels(placed.height());
    }
    setFrameTwips(QRectF(settings_.Left, settings_.Top, settings_.Width, settings_.Height));
    menus_->thumbloading->setChecked(settings_.ThumbnailLoading);
    menus_->ThumbSaving->setChecked(settings_.ThumbnailSaving);
    menus_->mnuPassword->setChecked(settings_.PasswordProtection);
}

void Form1::runExitSteps()
{
    if (exitDone_)
        return;
    exitDone_ = true;

    // Geometry and the three options are saved only while Save Settings is checked; the frame is
    // rounded to whole twips.
    if (menus_->mnuSaveSettings->isChecked()) {
        const QRectF frame = frameTwips();
        settings_.Top = std::round(frame.top());
        settings_.Left = std::round(frame.left());
        settings_.Width = std::round(frame.width());
        settings_.Height = std::round(frame.height());
        settings_.ThumbnailLoading = menus_->thumbloading->isChecked();
        settings_.ThumbnailSaving = menus_->ThumbSaving->isChecked();
        settings_.PasswordProtection = menus_->mnuPassword->isChecked();
        QString error;
        if (!SettingsFile::write(AppPaths::settingsFile(), settings_, &error))
            UserMessage::error(this, UserMessage::failureText(tr("The settings could not be saved."),
                                                              AppPaths::settingsFile(), error));
    }

    const QString thumbs = AppPaths::thumbsRoot();
    // With thumbnail saving off, the cache is emptied and its root made again for the next run.
    if (!menus_->ThumbSaving->isChecked()) {
        SafeRemove::emptyFolder(thumbs);
        QDir().mkpath(thumbs);
    }
    // Thumbnail folders left empty are removed; links are never followed out of the cache.
    const QFileInfoList folders = QDir(thumbs).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot |
                                                             QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        // A folder counts as empty when it holds no files, hidden and system ones included.
        if (QDir(folder.absoluteFilePath())
                .entryList(QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty())
            SafeRemove::removeFolderInside(thumbs, folder.absoluteFilePath());
    }

    if (guide_)
        guide_->close();
    organise_->closeWindows();
    viewForm_->close();
    music_->close();
    browser_->closeWindows();
}

void Form1::closeEvent(QCloseEvent* event)
{
    runExitSteps();
    event->accept();
    QApplication::quit();
}

void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only the first show fits the layout to the client area; later shows leave it alone.
    if (fittedToClientArea_)
        return;
    fittedToClientArea_ = true;
    // The client area's height is known only once the window stands on screen with its menu bar.
    QTimer::singleShot(0, this, [this] { layout_->fitToClientArea(); });
}

void Form1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    applyAwaitedFrame();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyAwaitedFrame();
    // A minimized window is not laid out, so the layout keeps its last real size.
    if (!isMinimized())
        layout_->windowResized();
}
