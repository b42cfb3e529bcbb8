#include "MusicBubbleHelp.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

MusicBubbleHelp::MusicBubbleHelp(QLabel* line1, QLabel* line2, QObject* parent)
    : QObject(parent), line1_(line1), line2_(line2)
{
}

void MusicBubbleHelp::attach(QWidget* widget, const Lines& lines)
{
    attach(widget, [lines] { return lines; });
}

void MusicBubbleHelp::attach(QWidget* widget, std::function<Lines()> source)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    sources_.insert(widget, std::move(source));
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { sources_.remove(gone); });
}

bool MusicBubbleHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const auto it = sources_.constFind(watched);
        if (it != sources_.constEnd()) {
            const Lines lines = (*it)();
            line1_->setText(lines.first);
            line2_->setText(lines.second);
        }
    }
    return QObject::eventFilter(watched, event);
}
