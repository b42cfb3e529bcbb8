#pragma once

#include "PictureWindowLayout.h"
#include "PictureZoom.h"
#include "pictures/PictureDecode.h"

#include <QImage>
#include <QWidget>

class PictureCanvas;
class PictureControl;
class PictureLoader;
class QAction;
class QMenu;
class QScrollBar;

// The picture window: one picture at its actual size, or scaled down to the main window's size
// when larger; a click on a scaled picture (or View Full Screen) switches to the screen-covering
// actual-size view with two scroll bars. In any view the wheel and + and - zoom about the
// pointer, 0 fits the picture, 1 shows it at its actual size and dragging pans it; the title then
// gives the scale. Decoding runs in the thread pool; zooming only scales the picture on show. It
// opens centred on the main window's screen; Esc closes it.
class PictureWindow : public QWidget
{
    Q_OBJECT
public:
    // mainWindowTwips gives the main window's size at the moment a picture is shown.
    explicit PictureWindow(std::function<QSizeF()> mainWindowTwips, QWidget* parent = nullptr);
    ~PictureWindow() override;

    // Shows the picture at path; when path is empty, fallback (the preview's picture) instead.
    // caption is the window's caption before the view's text is added. A picture that cannot be
    // read is told in a message; the window then keeps its picture, or stays closed without one.
    void showPicture(const QString& path, const QImage& fallback, const QString& caption);
    void showActualSize();
    // Loads the picture into the scroll view and sets up both bars.
    void viewPictureWithScrollBar();
    // Fills the favourites sub-menu with these names.
    void setFavorites(const QStringList& names);

    QString picturePath;
    PictureControl* fittedView() const { return fittedView_; }
    PictureCanvas* actualSizeView() const { return actualSizeView_; }
    QScrollBar* horizontalScrollBar() const { return hScroll_; }
    QScrollBar* verticalScrollBar() const { return vScroll_; }
    QAction* copyAction = nullptr;
    QAction* fullScreenAction = nullptr;
    QMenu* addToFavoriteMenu = nullptr;
    const PictureWindowLayout::View& view() const { return view_; }
    const QImage& picture() const { return picture_; }
    const PictureZoom& zoom() const { return zoom_; }

signals:
    // The picture (or the previous one, when it could not be read) is on show; loaded false
    // without a previous picture: nothing could be shown and the window was not opened.
    void pictureShown(bool loaded);
    void addToFavoriteRequested(const QString& favorite, const QString& picture);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void decoded(int key, const PictureDecode::Result& result);
    void applyView(bool loaded);
    void copyToClipboard();
    void scrolled();
    void fittedViewClicked();
    void coverScreen();
    // The caption of the view on show; the title adds the scale once the user has zoomed.
    void setCaption(const QString& caption);
    // The canvas takes the fitted view's place at its scale, the first time the user zooms there.
    void beginZoom();
    void zoomChanged();
    void showZoom();
    // A point of the window as a point of the picture's view; the view's middle when outside it.
    QPointF anchorAt(QPoint windowPoint) const;

    std::function<QSizeF()> mainWindowTwips_;
    PictureControl* fittedView_ = nullptr;
    PictureCanvas* actualSizeView_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QMenu* menu_ = nullptr;
    PictureLoader* loader_ = nullptr;
    QImage picture_;
    QString pendingCaption_;
    QString caption_;
    PictureZoom zoom_;
    bool zoomed_ = false;
    PictureWindowLayout::View view_;
    int screenWidth_ = 0;
};
