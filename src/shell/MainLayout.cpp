#include "MainLayout.h"

#include "common/Twips.h"
#include "shell/MainBackdrop.h"
#include "widgets/CaptionFit.h"
#include "widgets/HoverHelp.h"

#include <QEvent>
#include <QScopeGuard>
#include <QVector>

MainLayout::MainLayout(QWidget& window, QWidget* canvas, HoverHelp& bubbleHelp)
    : QObject(&window), window_(window), canvas_(canvas), bubbleHelp_(bubbleHelp)
{
    backdrop_ = new MainBackdrop(engine_, canvas);
    backdrop_->setGeometry(canvas->rect());
    backdrop_->lower();
    canvas->installEventFilter(this);

    window.setMinimumSize(Twips::toPixels(MainLayoutEngine::MinimumWidth),
                          Twips::toPixels(MainLayoutEngine::MinimumHeight));
}

void MainLayout::windowResized(double& lastWidth, double& lastHeight)
{
    relayout([this, &lastWidth, &lastHeight](double inner) {
        const QRectF frame = Twips::frameOf(&window_);
        return engine_.resize(frame.width(), frame.height(), inner, lastWidth, lastHeight);
    });
}

void MainLayout::fitToClientArea()
{
    relayout([this](double inner) { return engine_.fitToInnerHeight(inner); });
}

void MainLayout::relayout(const std::function<MainLayoutEngine::Outcome(double innerHeight)>& rules)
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

    const auto outcome = rules(Twips::fromPixels(canvas->height()));
    const bool keptInside = engine_.keepInside(Twips::fromPixels(canvas->width()));
    // Captions are fitted on every pass: controls placed by their owners since may have changed.
    const auto fitCaptions = qScopeGuard([canvas] { CaptionFit::fitAll(canvas); });
    if (outcome.layoutsRun == 0 && !keptInside)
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
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        Twips::place(it.value(), engine_.rect(it.key()));
    bubbleHelp_.setPointSize(engine_.bubbleFontSize());
    if (outcome.picturesHidden) {
        if (QWidget* button = controls.value(QStringLiteral("MakeThumbnailsButton")))
            button->show();
        for (QWidget* picture : pictures)
            picture->show();
    }
    backdrop_->update();
}

void MainLayout::showFrame()
{
    backdrop_->setFrameShown(true);
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == canvas_ && event->type() == QEvent::Resize)
        backdrop_->setGeometry(canvas_->rect());
    return QObject::eventFilter(watched, event);
}
