/*
 * Paints the backdrops, the white rounded balloon and the frame lines beneath the canvas's
 * controls, reading every place from the layout engine on each paint. It holds the engine by
 * reference, so the engine must outlive it. setFrameShown only sets the flag and asks for a
 * repaint. Until the frame is shown, only BackDrop1 and Shape1 are drawn.
 */
#include "MainBackdrop.h"

#include "common/Twips.h"
#include "shell/MainLayoutEngine.h"

#include <QPainter>

namespace
{
const QColor kLightGrey(0xC0, 0xC0, 0xC0);
const QColor kScrollBarGrey(0xC8, 0xC8, 0xC8);
const QColor kLineColour(0x90, 0x90, 0x90);
} // namespace

MainBackdrop::MainBackdrop(const MainLayoutEngine& engine, QWidget* canvas)
    : QWidget(canvas), engine_(engine)
{
    setObjectName(QStringLiteral("MainBackdrop"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MainBackdrop::setFrameShown(bool shown)
{
    frameShown_ = shown;
    update();
}

void MainBackdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The lines and backdrops are in the canvas's twips, magnified as its controls are.
    const double scale = Twips::scaleOf(this);
    // Scaling the painter once lets every rect below be given at the designed size. Corner radii
    // and the non-cosmetic pen widths grow with the magnification too.
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.fillRect(Twips::toPixelRect(engine_.rect(QStringLiteral("BackDrop1"))), kLightGrey);
    if (frameShown_) {
        painter.fillRect(Twips::toPixelRect(engine_.rect(QStringLiteral("BackDrop2"))), kLightGrey);
        painter.fillRect(Twips::toPixelRect(engine_.rect(QStringLiteral("BackFill1"))),
                         kScrollBarGrey);
    }

    // Antialiasing is turned on for the rounded corners only. It is turned off again before the
    // straight frame lines.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::white);
    // The corner radius of 8 is in the painter's scaled units, so the corners grow with the
    // window.
    painter.drawRoundedRect(Twips::toPixelRect(engine_.rect(QStringLiteral("Shape1"))), 8, 8);

    if (!frameShown_)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QString& name : MainLayoutEngine::lineNames()) {
        const FrameLine line = engine_.line(name);
        painter.setPen(QPen(kLineColour, line.borderWidth));
        painter.drawLine(Twips::toPixels(line.X1), Twips::toPixels(line.Y1),
                         Twips::toPixels(line.X2), Twips::toPixels(line.Y2));
    }
}
