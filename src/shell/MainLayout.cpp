#include "MainLayout.h"

#include "common/CaptionFit.h"
#include "common/Twips.h"
#include "shell/BubbleHelp.h"
#include "shell/Form1.h"
#include "shell/MainBackdrop.h"

#include <QEvent>
#include <QScopeGuard>
#include <QVector>

MainLayout::MainLayout(Form1& form) : QObject(&form), form_(form)
{
    QWidget* canvas = form.canvas();
    backdrop_ = new MainBackdrop(engine_, canvas);
    backdrop_->setGeometry(canvas->rect());
    backdrop_->lower();
    canvas->installEventFilter(this);

    QWidget* window = &form;
    window->setMinimumSize(Twips::toPixels(MainLayoutEngine::MinimumWidth),
                           Twips::toPixels(MainLayoutEngine::MinimumHeight));
}

void MainLayout::windowResized()
{
    relayout([this](double inner) {
        const QRectF frame = form_.frameTwips();
        return engine_.resize(frame.width(), frame.height(), inner, form_.LastWidth,
                              form_.LastHeight);
    });
}

void MainLayout::fitToClientArea()
{
    relayout([this](double inner) { return engine_.fitToInnerHeight(inner); });
}

void MainLayout::relayout(
    const std::function<MainLayoutEngine::Outcome(double innerHeight)>& rules)
{
    QWidget* canvas = form_.canvas();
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
    form_.bubbleHelp().setPointSize(engine_.bubbleFontSize());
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
    if (watched == form_.canvas() && event->type() == QEvent::Resize)
        backdrop_->setGeometry(form_.canvas()->rect());
    return QObject::eventFilter(watched, event);
}
