/*
 * Sizes the splash window from twips, centres it on the primary screen's available area when there
 * is one, and paints the title picture centred on red.
 */
#include "SplashWindow.h"

#include "common/Twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      title_(QStringLiteral(":/images/title.png"))
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QSize size(Twips::toPixels(8625), Twips::toPixels(2940));
    resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF, 0, 0));
    // Proportions are kept: a 400x100 title in a 600x200 window becomes 600x150, centred with
    // 25-pixel red bands above and below.
    const QRect target(QPoint(0, 0), title_.size().scaled(size(), Qt::KeepAspectRatio));
    painter.drawPixmap(target.translated(rect().center() - target.center()), title_);
}
