/*
 * Keeps three read-only lines of description on the canvas and fills them from per-widget sources.
 * attach registers a widget with its text source. The event filter asks that source afresh on each
 * mouse move or enter, so the text can follow the widget's current state.
 */
#include "BubbleHelp.h"

#include "common/Twips.h"

#include <QEvent>
#include <QHash>
#include <QLineEdit>

BubbleHelp::BubbleHelp(QWidget* canvas) : QObject(canvas)
{
    const char* names[3] = {"BubbleHelp", "BubbleHelp2", "BubbleHelp3"};
    // Each line is 255 twips high, so tops of 20, 275 and 530 stack the three lines edge to edge.
    const double tops[3] = {20, 275, 530};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(canvas);
        edit->setObjectName(QString::fromLatin1(names[i]));
        edit->setFrame(false);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { background: white; color: black; font-weight: bold; }"));
        Twips::place(edit, QRectF(6000, tops[i], 3135, 255));
        lines_[i] = edit;
    }
}

void BubbleHelp::show(const BubbleText& text)
{
    const std::optional<QString>* values[3] = {&text.line1, &text.line2, &text.line3};
    for (int i = 0; i < 3; ++i) {
        if (values[i]->has_value())
            lines_[i]->setText(**values[i]);
    }
}

void BubbleHelp::attach(QWidget* widget, std::function<BubbleText()> source)
{
    // Mouse tracking makes move events arrive without a button held down.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    sources_.insert(widget, std::move(source));
    // Forgetting a destroyed widget keeps the hash free of keys for objects that no longer exist.
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { sources_.remove(gone); });
}

void BubbleHelp::attach(QWidget* widget, const BubbleText& text)
{
    attach(widget, [text] { return text; });
}

QLineEdit* BubbleHelp::line(int number) const
{
    return lines_[qBound(1, number, 3) - 1];
}

bool BubbleHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const auto it = sources_.constFind(watched);
        if (it != sources_.constEnd())
            show((*it)());
    }
    // The event is passed on, so the watched widget still gets it.
    return QObject::eventFilter(watched, event);
}
