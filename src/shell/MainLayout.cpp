#include "MainLayout.h"

#include "common/Twips.h"
#include "shell/MainBackdrop.h"
#include "widgets/CaptionFit.h"
#include "widgets/FontScale.h"
#include "widgets/HoverHelp.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStyle>
#include <QVector>
#include <cmath>

namespace
{

// The designed tick boxes are 255 twips square; their mark fills them, so that the boxes a user
// must find first (the all-rows box above all) are as large as designed, and grow with the window.
constexpr double kTickBoxTwips = 255;

// A size in the engine's twips, rounded so that a window magnified without changing its
// proportions does not run the rules for a rounding difference.
double engineTwips(double twips, double scale)
{
    return std::round(twips / scale * 100) / 100;
}

} // namespace

MainLayout::MainLayout(QWidget& window, QWidget* canvas, HoverHelp& bubbleHelp)
    : QObject(&window), window_(window), canvas_(canvas), bubbleHelp_(bubbleHelp),
      canvasStyle_(canvas->styleSheet())
{
    backdrop_ = new MainBackdrop(engine_, canvas);
    backdrop_->setGeometry(canvas->rect());
    backdrop_->lower();
    canvas->installEventFilter(this);
    magnify(1.0);

    window.setMinimumSize(Twips::toPixels(MainLayoutEngine::MinimumWidth),
                          Twips::toPixels(MainLayoutEngine::MinimumHeight));
}

void MainLayout::windowResized(double& lastWidth, double& lastHeight)
{
    relayout([this, &lastWidth, &lastHeight](double inner) {
        if (!designed_) {
            designed_ = engine_;
        } else {
            engine_ = *designed_;
            engineWidth_ = AppSettings::DesignedWidth;
            engineHeight_ = AppSettings::DesignedHeight;
        }
        const QRectF frame = Twips::frameOf(&window_);
        const auto outcome =
            engine_.resize(engineTwips(frame.width(), scale_), engineTwips(frame.height(), scale_),
                           inner, engineWidth_, engineHeight_);
        lastWidth = frame.width();
        lastHeight = frame.height();
        return outcome;
    });
}

void MainLayout::fitToClientArea()
{
    relayout([this](double inner) { return engine_.fitToInnerHeight(inner); });
}

void MainLayout::relayout(const Rules& rules)
{
    QWidget* canvas = canvas_;
    QHash<QString, QWidget*> controls;
    for (const QString& name : MainLayoutEngine::controlNames()) {
        if (auto* widget = canvas->findChild<QWidget*>(name)) {
            controls.insert(name, widget);
            // Owners may have moved their controls since the last layout.
            engine_.setRect(name, Twips::rectOf(widget));
        }
    }

    const double lastScale = scale_;
    const QRectF frame = Twips::frameOf(&window_);
    scale_ = MainLayoutEngine::scaleFor(frame.width(), frame.height());
    const double inner = Twips::fromPixels(canvas->height()) / scale_;
    auto outcome = rules ? rules(inner) : MainLayoutEngine::Outcome();
    // The frame may keep its size while the client area changes (a window manager framing the
    // window takes its title bar from it): the bottom edge follows the client area all the same.
    if (engine_.line(QStringLiteral("BottomLine")).Y1 != inner - MainLayoutEngine::BottomMargin) {
        engine_.fitToInnerHeight(inner);
        outcome.layoutsRun = std::max(outcome.layoutsRun, 1);
    }
    const bool keptInside = engine_.keepInside(Twips::fromPixels(canvas->width()) / scale_);
    // Captions are fitted on every pass: controls placed by their owners since may have changed.
    const auto fitCaptions = qScopeGuard([canvas] { CaptionFit::fitAll(canvas); });
    const bool magnified = scale_ != lastScale;
    if (outcome.layoutsRun == 0 && !keptInside && !magnified)
        return;

    QVector<QWidget*> pictures;
    for (const QString& name : MainLayoutEngine::pictureNames()) {
        if (QWidget* picture = controls.value(name))
            pictures.append(picture);
    }
    if (outcome.picturesHidden) {
        for (QWidget* picture : pictures)
            picture->hide();
    }
    if (magnified)
        magnify(scale_);
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        Twips::place(it.value(), engine_.rect(it.key()));
    bubbleHelp_.setPointSize(engine_.bubbleFontSize() * scale_);
    if (outcome.picturesHidden) {
        if (QWidget* button = controls.value(QStringLiteral("MakeThumbnailsButton")))
            button->show();
        for (QWidget* picture : pictures)
            picture->show();
    }
    backdrop_->update();
}

void MainLayout::magnify(double scale)
{
    Twips::setScale(canvas_, scale);
    FontScale::apply(canvas_, scale);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window_))
        FontScale::apply(mainWindow->menuBar(), scale);
    const int mark = Twips::toPixels(kTickBoxTwips * scale) - 2;
    const int option = int(std::lround(
        canvas_->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, canvas_) *
        scale));
    if (mark == tickMark_ && option == optionMark_)
        return; // a new style sheet polishes every control again: only for a new size
    tickMark_ = mark;
    optionMark_ = option;
    canvas_->setStyleSheet(
        canvasStyle_ + QStringLiteral(" #%1 QCheckBox::indicator { width: %2px; height: %2px; }"
                                      " #%1 QRadioButton::indicator { width: %3px; height: %3px; }")
                           .arg(canvas_->objectName())
                           .arg(mark)
                           .arg(option));
}

void MainLayout::showFrame()
{
    backdrop_->setFrameShown(true);
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas_ && event->type() == QEvent::Resize) {
        backdrop_->setGeometry(canvas_->rect());
        // The client area changes on its own too, as the menu bar's face grows with the window.
        // When the frame changed as well, the window's own resize lays it out.
        const QRectF frame = Twips::frameOf(&window_);
        const double scale = MainLayoutEngine::scaleFor(frame.width(), frame.height());
        if (window_.isVisible() && engineTwips(frame.width(), scale) == engineWidth_ &&
            engineTwips(frame.height(), scale) == engineHeight_)
            relayout({});
    }
    return QObject::eventFilter(watched, event);
}
