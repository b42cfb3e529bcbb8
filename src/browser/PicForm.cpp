/*
 * Shows one picture in its own window: first fitted to a size computed from the picture and the
 * main window, then, on request, at actual size over the whole screen with scroll bars. A path is
 * decoded in the background by the PictureLoader and comes back through decoded(), which lays the
 * window out in applyView() and reports pictureShown(loaded). The fitted view (image1_) and the
 * scrolled view (picture1_ with its two bars) are shown one at a time, and ShowActualSize() reads
 * the caption to know which is on show. The task bar is hidden by the actual-size view and shown
 * again on close, or when the window loses activation while full screen.
 */
#include "PicForm.h"

#include "PictureCanvas.h"
#include "widgets/PictureControl.h"
#include "PictureLoader.h"
#include "common/Twips.h"
#include "common/WindowPlacement.h"
#include "common/UserMessage.h"
#include "platform/TaskBar.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>

namespace
{

// Converts each side of a twip size separately with Twips::toPixels.
QSize pixelsOf(const QSizeF& twips)
{
    return QSize(Twips::toPixels(twips.width()), Twips::toPixels(twips.height()));
}

} // namespace

// mainWindowTwips is called at every layout, so the fitted size follows the main window's size at
// that moment rather than at construction; the loader is a child and is deleted with the window.
PicForm::PicForm(std::function<QSizeF()> mainWindowTwips, QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindowTwips_(std::move(mainWindowTwips)),
      loader_(new PictureLoader(this))
{
    setObjectName(QStringLiteral("PicForm"));
    setWindowTitle(PictureWindowLayout::NewCaption);
    setGeometry(Twips::toPixelRect(QRectF(225, 30, 10590, 8595)));

    image1_ = new PictureControl(this, QStringLiteral("Image1"));
    Twips::place(image1_, QRectF(0, 0, 10215, 8295));
    picture1_ = new PictureCanvas(this);
    Twips::place(picture1_, QRectF(0, 0, 10215, 7815));
    // The scrolled view and its bars start hidden; ShowActualSize() reveals them and applyView()
    // hides them again.
    picture1_->hide();
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName(QStringLiteral("HScroll1"));
    Twips::place(hScroll_, QRectF(0, 8160, 10215, 255));
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("VScroll1"));
    Twips::place(vScroll_, QRectF(10320, 0, 255, 8175));
    // Bar ranges are picture pixels beyond the canvas, so each step or page moves 50 pixels; the
    // bars stay disabled until ViewPictureWithScrollBar() finds the picture larger than the
    // canvas.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setSingleStep(50);
        bar->setPageStep(50);
        bar->hide();
        bar->setEnabled(false);
        connect(bar, &QScrollBar::valueChanged, this, &PicForm::scrolled);
    }

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuRightClick2"));
    mnuCopy2 = menu_->addAction(tr("&Copy"), this, &PicForm::copyToClipboard);
    mnuCopy2->setObjectName(QStringLiteral("mnuCopy2"));
    mnuFullScreen = menu_->addAction(tr("&View Full Screen"), this, &PicForm::ShowActualSize);
    mnuFullScreen->setObjectName(QStringLiteral("mnuFullScreen"));
    mnuFavoritesAdd = menu_->addMenu(tr("Add To Favorites"));
    mnuFavoritesAdd->setObjectName(QStringLiteral("mnuFavoritesAdd"));

    // Both views open the same pop-up menu at the global position they report; the fitted view
    // reports every press with its button, so only the right button opens it.
    const auto openMenu = [this](QPoint pos) { menu_->popup(pos); };
    connect(image1_, &PictureControl::pressed, this, [openMenu](Qt::MouseButton b, QPoint pos) {
        if (b == Qt::RightButton)
            openMenu(pos);
    });
    connect(image1_, &PictureControl::clicked, this, &PicForm::image1Clicked);
    connect(picture1_, &PictureCanvas::rightPressed, this, openMenu);
    // Every decode uses key 0, so a newer showPicture() supersedes an earlier one and only the
    // latest result reaches decoded().
    connect(loader_, &PictureLoader::decoded, this, &PicForm::decoded);
}

PicForm::~PicForm() = default;

// The submenu is rebuilt from scratch; each item captures its favourite's name and reads Text1
// only when triggered, so it adds whichever picture is on show then.
void PicForm::setFavorites(const QStringList& names)
{
    mnuFavoritesAdd->clear();
    for (const QString& name : names) {
        QAction* item = mnuFavoritesAdd->addAction(name);
        item->setObjectName(QStringLiteral("mnuFavs"));
        connect(item, &QAction::triggered, this,
                [this, name] { emit addToFavoriteRequested(name, Text1); });
    }
}

// An empty path shows the fallback, or else keeps the picture already held, and loaded is true
// only when a fallback was given. A path is decoded at full size (invalid QSize), and the caption
// waits in pendingCaption_ until decoded() lays the window out.
void PicForm::showPicture(const QString& path, const QImage& fallback, const QString& caption)
{
    Text1 = path;
    pendingCaption_ = caption;
    if (path.isEmpty()) {
        if (!fallback.isNull())
            picture_ = fallback;
        if (picture_.isNull())
            emit pictureShown(false); // nothing to show: no empty window
        else
            applyView(!fallback.isNull());
        return;
    }
    loader_->decode(0, {path, QSize()});
}

void PicForm::decoded(int, const PictureDecode::Result& result)
{
    if (!result.image.isNull()) {
        picture_ = result.image;
        applyView(true);
        return;
    }
    // The message is parented to this window only while it is visible, otherwise to the parent, so
    // it is never attached to a window that is not on screen.
    UserMessage::error(isVisible() ? this : parentWidget(),
                       UserMessage::failureText(tr("The picture cannot be shown."), result.path,
                                                result.error));
    // A window with nothing to show is not opened; an open one keeps its picture.
    if (picture_.isNull())
        emit pictureShown(false);
    else
        applyView(false);
}

void PicForm::applyView(bool loaded)
{
    view_ = PictureWindowLayout::compute(picture_.size(), Twips::perPixel(), mainWindowTwips_(),
                                         pendingCaption_);
    setWindowTitle(view_.caption);

    // The scaled pixmap is made at the device pixel ratio to stay sharp: a 600×400 view on a
    // screen at ratio 2 gets a 1200×800 pixmap.
    const QSize imagePixels = pixelsOf(view_.image);
    image1_->setStretch(view_.scaled);
    // A scaled view is drawn once at its size instead of stretching the whole picture at every
    // repaint.
    image1_->setPixmap(view_.scaled && !picture_.isNull()
                           ? QPixmap::fromImage(picture_.scaled(imagePixels * devicePixelRatioF(),
                                                                Qt::IgnoreAspectRatio,
                                                                Qt::SmoothTransformation))
                           : QPixmap::fromImage(picture_));
    Twips::place(image1_, QRectF(QPointF(0, 0), view_.image));
    picture1_->hide();
    hScroll_->hide();
    vScroll_->hide();
    image1_->show();
    // Maximised and full-screen states are cleared first, so the resize below applies after an
    // actual-size view.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    // The frame is subtracted so that view_.window is the outer size on screen: an 800×600 window
    // with a 16×39 frame gets a 784×561 client area.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    resize(pixelsOf(view_.window) - frameExtra);
    WindowPlacement::centreOnScreenOf(this, parentWidget());
    show();
    emit pictureShown(loaded);
}

// Only a caption containing "Modified" makes a click switch to actual size; the caption is
// replaced first, so ShowActualSize() appends its mark to the fixed title and pixel size.
void PicForm::image1Clicked()
{
    if (!windowTitle().contains(QStringLiteral("Modified")))
        return;
    setWindowTitle(QStringLiteral("Vistamare Pictures  ") +
                   PictureWindowLayout::pixelSize(picture_.size()));
    ShowActualSize();
}

// Un-maximises before setting the geometry, and falls back to the primary screen while the window
// has none; screenWidth_ keeps the width in pixels for ShowActualSize()'s layout.
void PicForm::coverScreen()
{
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    setGeometry(area);
    show();
    screenWidth_ = area.width();
}

// The caption's actual-size mark makes a second call do nothing; applyView() sets a fresh caption
// without it, which allows the switch again.
void PicForm::ShowActualSize()
{
    if (PictureWindowLayout::isActualSizeCaption(windowTitle()))
        return;
    coverScreen();
    setWindowState(windowState() | Qt::WindowMaximized);
    // The canvas is the screen width less 500 twips, the vertical bar sits in that margin, and the
    // horizontal bar lies below the canvas at the height scrollAreaHeight() gives for this width.
    const double width = Twips::fromPixels(screenWidth_);
    const double v = PictureWindowLayout::scrollAreaHeight(screenWidth_);
    Twips::place(picture1_, QRectF(0, 0, width - 500, v));
    Twips::place(hScroll_, QRectF(0, v, width - 500, 255));
    Twips::place(vScroll_, QRectF(width - 500, 0, 255, v));
    setWindowTitle(windowTitle() + PictureWindowLayout::ActualSizeMark);
    hScroll_->show();
    vScroll_->show();
    image1_->hide();
    picture1_->show();
    TaskBar::HideTaskBar(this);
    ViewPictureWithScrollBar(Text1);
}

// Sets each bar's range to how far the picture exceeds the canvas: a 4000-pixel-wide picture on an
// 1800-pixel canvas scrolls 0 to 2200, while one no wider than the canvas gets a disabled bar with
// range 0.
void PicForm::ViewPictureWithScrollBar(const QString& NameOfPicture)
{
    if (!(windowState() & Qt::WindowFullScreen))
        coverScreen();
    // The picture on show is the one named; it is never read again for scrolling.
    if (NameOfPicture != Text1) {
        // A different name is decoded here on the calling thread; if it fails, the current picture
        // stays.
        const PictureDecode::Result r = PictureDecode::decode({NameOfPicture, QSize()});
        if (!r.image.isNull())
            picture_ = r.image;
    }
    const int a = picture_.width();
    const int b = picture_.height();
    const int c = picture1_->width();
    const int d = picture1_->height();
    hScroll_->setEnabled(c < a);
    hScroll_->setRange(0, c < a ? a - c : 0);
    vScroll_->setEnabled(d < b);
    vScroll_->setRange(0, d < b ? b - d : 0);
    picture1_->setPixmap(QPixmap::fromImage(picture_));
    // setPixmap() resets the canvas offset to zero; scrolled() restores the bars' values, which
    // setRange() has already clamped into the new ranges.
    scrolled();
}

// Bar values are picture pixels at scale 1 and are used directly as the canvas's top-left offset.
void PicForm::scrolled()
{
    picture1_->setOffset(QPoint(hScroll_->value(), vScroll_->value()));
}

// The clipboard is cleared even with no picture, so copying with nothing loaded empties it.
void PicForm::copyToClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (!picture_.isNull())
        clipboard->setImage(picture_);
}

// Restores the task bar in case the actual-size view hid it, and hands activation back to the
// parent window.
void PicForm::closeEvent(QCloseEvent* event)
{
    TaskBar::ShowTaskBar(this);
    if (parentWidget())
        parentWidget()->activateWindow();
    event->accept();
}

void PicForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// Base handling runs first; losing activation while full screen brings the task bar back without
// leaving full screen.
void PicForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        (windowState() & Qt::WindowFullScreen))
        TaskBar::ShowTaskBar(this);
}
