/*
 * Shows one picture in its own window, fitted to a size derived from the picture and the main
 * window, at actual size over the screen with scroll bars, or zoomed by keys and the wheel.
 * Decodes come back from the PictureLoader through decoded() into applyView(), which restores the
 * fitted layout and clears the zoom. zoom_ is the one source of the canvas's scale and offset:
 * bars, drags, keys and the wheel change it and then push it to the canvas, and showZoom() moves
 * the bars with their signals blocked so they do not feed back. caption_ holds the caption; the
 * title adds the zoom percent while zoomed.
 */
#include "PictureWindow.h"

#include "PictureCanvas.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "common/WindowPlacement.h"
#include "pictures/PictureLoader.h"
#include "platform/TaskBar.h"
#include "widgets/PictureControl.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace
{

// Converts each side of a twip size separately with Twips::toPixels.
QSize pixelsOf(const QSizeF& twips)
{
    return QSize(Twips::toPixels(twips.width()), Twips::toPixels(twips.height()));
}

} // namespace

// mainWindowTwips is called at every layout, so the fitted size follows the main window's current
// size; the loader is a child and is deleted with the window.
PictureWindow::PictureWindow(std::function<QSizeF()> mainWindowTwips, QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindowTwips_(std::move(mainWindowTwips)),
      loader_(new PictureLoader(this))
{
    setObjectName(QStringLiteral("PicForm"));
    setCaption(PictureWindowLayout::NewCaption);
    setGeometry(Twips::toPixelRect(QRectF(225, 30, 10590, 8595)));

    fittedView_ = new PictureControl(this, QStringLiteral("Image1"));
    Twips::place(fittedView_, QRectF(0, 0, 10215, 8295));
    actualSizeView_ = new PictureCanvas(this);
    Twips::place(actualSizeView_, QRectF(0, 0, 10215, 7815));
    // The canvas and bars start hidden; showActualSize() and beginZoom() reveal the canvas.
    actualSizeView_->hide();
    hScroll_ = new QScrollBar(Qt::Horizontal, this);
    hScroll_->setObjectName(QStringLiteral("HScroll1"));
    Twips::place(hScroll_, QRectF(0, 8160, 10215, 255));
    vScroll_ = new QScrollBar(Qt::Vertical, this);
    vScroll_->setObjectName(QStringLiteral("VScroll1"));
    Twips::place(vScroll_, QRectF(10320, 0, 255, 8175));
    // Bar values go through scrolled() into zoom_; ranges are pixels beyond the view, so a step or
    // page moves 50.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setSingleStep(50);
        bar->setPageStep(50);
        bar->hide();
        bar->setEnabled(false);
        connect(bar, &QScrollBar::valueChanged, this, &PictureWindow::scrolled);
    }

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuRightClick2"));
    copyAction = menu_->addAction(tr("&Copy"), this, &PictureWindow::copyToClipboard);
    copyAction->setObjectName(QStringLiteral("mnuCopy2"));
    fullScreenAction =
        menu_->addAction(tr("&View Full Screen"), this, &PictureWindow::showActualSize);
    fullScreenAction->setObjectName(QStringLiteral("mnuFullScreen"));
    addToFavoriteMenu = menu_->addMenu(tr("Add To Favorites"));
    addToFavoriteMenu->setObjectName(QStringLiteral("mnuFavoritesAdd"));

    // The fitted view reports every press with its button, so only the right one opens the shared
    // menu.
    const auto openMenu = [this](QPoint pos) { menu_->popup(pos); };
    connect(fittedView_, &PictureControl::pressed, this, [openMenu](Qt::MouseButton b, QPoint pos) {
        if (b == Qt::RightButton)
            openMenu(pos);
    });
    connect(fittedView_, &PictureControl::clicked, this, &PictureWindow::fittedViewClicked);
    connect(actualSizeView_, &PictureCanvas::rightPressed, this, openMenu);
    // A drag pans zoom_ by the pointer's step since the last move; showZoom() redraws the canvas
    // and moves the bars if they are shown.
    connect(actualSizeView_, &PictureCanvas::dragged, this, [this](QPointF delta) {
        zoom_.pan(delta);
        showZoom();
    });
    connect(loader_, &PictureLoader::decoded, this, &PictureWindow::decoded);
}

PictureWindow::~PictureWindow() = default;

// Each item reads picturePath only when triggered, so it adds whichever picture is on show then.
void PictureWindow::setFavorites(const QStringList& names)
{
    addToFavoriteMenu->clear();
    for (const QString& name : names) {
        QAction* item = addToFavoriteMenu->addAction(name);
        item->setObjectName(QStringLiteral("mnuFavs"));
        connect(item, &QAction::triggered, this,
                [this, name] { emit addToFavoriteRequested(name, picturePath); });
    }
}

// An empty path shows the fallback or keeps the current picture, with loaded true only for a
// fallback; a path is decoded at full size under key 0, so a newer call supersedes an older one.
void PictureWindow::showPicture(const QString& path, const QImage& fallback, const QString& caption)
{
    picturePath = path;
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

void PictureWindow::decoded(int, const PictureDecode::Result& result)
{
    // On failure the message goes to this window only while it is visible, otherwise to the
    // parent.
    if (!result.image.isNull()) {
        picture_ = result.image;
        applyView(true);
        return;
    }
    UserMessage::error(
        isVisible() ? this : parentWidget(),
        UserMessage::failureText(tr("The picture cannot be shown."), result.path, result.error));
    // A window with nothing to show is not opened; an open one keeps its picture.
    if (picture_.isNull())
        emit pictureShown(false);
    else
        applyView(false);
}

void PictureWindow::applyView(bool loaded)
{
    view_ = PictureWindowLayout::compute(picture_.size(), Twips::perPixel(), mainWindowTwips_(),
                                         pendingCaption_);
    // The zoom is cleared before setCaption() so the new caption is shown without a percent.
    zoomed_ = false;
    setCaption(view_.caption);

    // The pixmap is made at the device pixel ratio: a 600×400 view at ratio 2 gets a 1200×800
    // pixmap.
    const QSize imagePixels = pixelsOf(view_.image);
    fittedView_->setStretch(view_.scaled);
    // A scaled view is drawn once at its size instead of stretching the whole picture at every
    // repaint.
    fittedView_->setPixmap(
        view_.scaled && !picture_.isNull()
            ? QPixmap::fromImage(picture_.scaled(imagePixels * devicePixelRatioF(),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
            : QPixmap::fromImage(picture_));
    Twips::place(fittedView_, QRectF(QPointF(0, 0), view_.image));
    actualSizeView_->hide();
    hScroll_->hide();
    vScroll_->hide();
    fittedView_->show();
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    // The frame is subtracted so view_.window is the outer size: an 800×600 window with a 16×39
    // frame gets 784×561 inside.
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    resize(pixelsOf(view_.window) - frameExtra);
    WindowPlacement::centreOnScreenOf(this, parentWidget());
    show();
    emit pictureShown(loaded);
}

// Only a caption containing "Modified" makes a click switch to actual size, after replacing it
// with the fixed title and pixel size.
void PictureWindow::fittedViewClicked()
{
    if (!caption_.contains(QStringLiteral("Modified")))
        return;
    setCaption(QStringLiteral("Vistamare Pictures  ") +
               PictureWindowLayout::pixelSize(picture_.size()));
    showActualSize();
}

// Un-maximises before taking the screen's geometry, falling back to the primary screen while the
// window has none.
void PictureWindow::coverScreen()
{
    if (windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    setGeometry(area);
    show();
    screenWidth_ = area.width();
}

// The mark is appended to caption_, not to the window title, so a percent shown while zoomed never
// becomes part of the caption; the mark also stops a second call.
void PictureWindow::showActualSize()
{
    if (PictureWindowLayout::isActualSizeCaption(caption_))
        return;
    coverScreen();
    setWindowState(windowState() | Qt::WindowMaximized);
    const double width = Twips::fromPixels(screenWidth_);
    const double v = PictureWindowLayout::scrollAreaHeight(screenWidth_);
    Twips::place(actualSizeView_, QRectF(0, 0, width - 500, v));
    Twips::place(hScroll_, QRectF(0, v, width - 500, 255));
    Twips::place(vScroll_, QRectF(width - 500, 0, 255, v));
    zoomed_ = false;
    setCaption(caption_ + PictureWindowLayout::ActualSizeMark);
    hScroll_->show();
    vScroll_->show();
    fittedView_->hide();
    actualSizeView_->show();
    TaskBar::hideTaskBar(this);
    viewPictureWithScrollBar();
}

// Each range is how far the picture exceeds the view: a 4000-pixel-wide picture on an 1800-pixel
// canvas scrolls 0 to 2200. zoom_ is reset to scale 1 over the canvas, and scrolled() applies the
// bars' current values.
void PictureWindow::viewPictureWithScrollBar()
{
    if (!(windowState() & Qt::WindowFullScreen))
        coverScreen();
    // The picture on show is scrolled as it was decoded; it is never read again for scrolling.
    const int a = picture_.width();
    const int b = picture_.height();
    const int c = actualSizeView_->width();
    const int d = actualSizeView_->height();
    hScroll_->setEnabled(c < a);
    hScroll_->setRange(0, c < a ? a - c : 0);
    vScroll_->setEnabled(d < b);
    vScroll_->setRange(0, d < b ? b - d : 0);
    actualSizeView_->setPixmap(QPixmap::fromImage(picture_));
    zoom_.reset(picture_.size(), actualSizeView_->size(), 1);
    scrolled();
}

// The canvas takes the offset zoom_ settles on after scrollTo(), not the raw bar values.
void PictureWindow::scrolled()
{
    zoom_.scrollTo(QPointF(hScroll_->value(), vScroll_->value()));
    actualSizeView_->setOffset(zoom_.offset());
}

// caption_ never holds the percent; the title adds it only while zoomed_, so setCaption(caption_)
// refreshes it: percent() of 150 gives "caption – 150 %".
void PictureWindow::setCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(zoomed_ ? caption + QStringLiteral(" \u2013 %1 %").arg(zoom_.percent())
                           : caption);
}

// Only the first zoom from the fitted view does anything here; once the canvas is visible the
// current zoom continues. The canvas takes the fitted view's place and picture, so the first step
// starts from what is on screen.
void PictureWindow::beginZoom()
{
    if (!actualSizeView_->isHidden())
        return;
    const QRect place = fittedView_->geometry();
    actualSizeView_->setGeometry(place);
    actualSizeView_->setPixmap(QPixmap::fromImage(picture_));
    // The scaled view may squeeze the picture a little one way: the zoom starts from the larger
    // of its two scales, the one its title gives, and the picture still covers the view.
    const double scale = std::max(double(place.width()) / picture_.width(),
                                  double(place.height()) / picture_.height());
    zoom_.reset(picture_.size(), place.size(), scale);
    fittedView_->hide();
    actualSizeView_->show();
    showZoom();
}

// The point to zoom about in canvas coordinates: the pointer when over the canvas, otherwise the
// canvas's centre.
QPointF PictureWindow::anchorAt(QPoint windowPoint) const
{
    const QPoint inView = actualSizeView_->mapFrom(this, windowPoint);
    if (actualSizeView_->rect().contains(inView))
        return inView;
    return QRectF(actualSizeView_->rect()).center();
}

// Marks the window zoomed so the caption shows the new percent, then redraws.
void PictureWindow::zoomChanged()
{
    zoomed_ = true;
    setCaption(caption_);
    showZoom();
}

void PictureWindow::showZoom()
{
    actualSizeView_->setScale(zoom_.scale());
    actualSizeView_->setOffset(zoom_.offset());
    // Without bars on screen (a zoom begun from the fitted view) only the canvas changes.
    if (hScroll_->isHidden())
        return;
    // The bars follow the zoom without scrolling the picture again.
    const QSize scaled = zoom_.scaledSize();
    const QSize view = actualSizeView_->size();
    const QPointF offset = zoom_.offset();
    // A scaled width of 6000 in an 1800 view gives range 0 to 4200 and an offset of 1234.6 sets
    // 1235; negative offsets are held at 0.
    const auto follow = [](QScrollBar* bar, int scaledLength, int viewLength, double at) {
        const QSignalBlocker quiet(bar);
        bar->setEnabled(viewLength < scaledLength);
        bar->setRange(0, std::max(0, scaledLength - viewLength));
        bar->setValue(int(std::lround(std::max(0.0, at))));
    };
    follow(hScroll_, scaled.width(), view.width(), offset.x());
    follow(vScroll_, scaled.height(), view.height(), offset.y());
}

void PictureWindow::copyToClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The clipboard is cleared even with no picture, so copying with nothing loaded empties it.
    if (!picture_.isNull())
        clipboard->setImage(picture_);
}

void PictureWindow::closeEvent(QCloseEvent* event)
{
    // Restores the task bar the actual-size view may have hidden, then hands activation to the
    // parent.
    TaskBar::showTaskBar(this);
    if (parentWidget())
        parentWidget()->activateWindow();
    event->accept();
}

void PictureWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // "+" is a shifted key on many keyboards, and the keypad's keys count as well.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const int key = event->key();
    const bool zoomKey = key == Qt::Key_Plus || key == Qt::Key_Equal || key == Qt::Key_Minus ||
                         key == Qt::Key_0 || key == Qt::Key_1;
    // With Control or Alt, any other key, or no picture, the key goes to QWidget.
    if (!plain || !zoomKey || picture_.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // beginZoom() comes before the anchor, since anchorAt() maps into the canvas, which only then
    // has the fitted view's place.
    beginZoom();
    const QPointF anchor = anchorAt(mapFromGlobal(QCursor::pos()));
    // Plus and Equal zoom in, Minus out, 0 fits, and 1 returns to scale 1 about the anchor.
    if (key == Qt::Key_Plus || key == Qt::Key_Equal)
        zoom_.zoomIn(anchor);
    else if (key == Qt::Key_Minus)
        zoom_.zoomOut(anchor);
    else if (key == Qt::Key_0)
        zoom_.fit();
    else
        zoom_.zoomTo(1, anchor);
    zoomChanged();
}

void PictureWindow::wheelEvent(QWheelEvent* event)
{
    const int eighths = event->angleDelta().y();
    // A wheel step with no vertical part, or no picture, is passed on.
    if (eighths == 0 || picture_.isNull()) {
        QWidget::wheelEvent(event);
        return;
    }
    beginZoom();
    // One notch of a wheel is 120 eighths of a degree; a touchpad sends smaller steps.
    const double notches = eighths / 120.0;
    // One notch up multiplies the scale by PictureZoom::Step, two by its square, a 60-eighth
    // touchpad step by its square root; turning down divides.
    zoom_.zoomTo(zoom_.scale() * std::pow(PictureZoom::Step, notches),
                 anchorAt(event->position().toPoint()));
    zoomChanged();
    event->accept();
}

void PictureWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Losing activation while full screen brings the task bar back without leaving full screen.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() &&
        (windowState() & Qt::WindowFullScreen))
        TaskBar::showTaskBar(this);
}
