#include "HoverHelp.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace
{

constexpr double kSmallestPoints = 6.0;

// The room a one-line box leaves for its text (a line edit keeps a small margin each side).
int roomOf(const QWidget* line)
{
    return line->contentsRect().width() - 4;
}

// The words of text spread over at most count lines of width room in font, or nothing when they
// need more lines.
std::optional<QStringList> wrapped(const QString& text, int count, int room, const QFont& font)
{
    const QFontMetrics metrics(font);
    QStringList lines{QString()};
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer =
            lines.last().isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(longer) <= room || lines.last().isEmpty()) {
            lines.last() = longer;
        } else {
            lines.append(word);
        }
        if (metrics.horizontalAdvance(lines.last()) > room || lines.size() > count)
            return std::nullopt;
    }
    return lines;
}

void setLine(QWidget* line, const QString& text, const QFont& font)
{
    line->setFont(font);
    if (auto* edit = qobject_cast<QLineEdit*>(line)) {
        edit->setText(text);
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(line)) {
        label->setText(text);
    }
}

} // namespace

HoverHelp::HoverHelp(QObject* parent) : QObject(parent) {}

QString HoverHelp::toolTipOf(const Lines& lines)
{
    QStringList said;
    for (const std::optional<QString>& line : lines) {
        if (line && !line->trimmed().isEmpty())
            said << line->trimmed();
    }
    return said.join(QLatin1Char('\n'));
}

void HoverHelp::describe(QWidget* widget, const QString& help)
{
    widget->setToolTip(help);
    widget->setAccessibleDescription(help);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const auto* label = qobject_cast<const QLabel*>(widget);
    const QString caption = button ? button->text() : label ? label->text() : QString();
    if (caption.trimmed().isEmpty() && widget->accessibleName().isEmpty() && !help.isEmpty())
        widget->setAccessibleName(help.section(QLatin1Char('\n'), 0, 0));
}

void HoverHelp::fitLines(const QList<QWidget*>& lines, const Lines& texts, double largest)
{
    for (int i = 0; i < lines.size() && i < texts.size(); ++i) {
        if (!texts[i])
            continue;
        // The lines below that this help empties are room for a text too long for its own.
        int spare = 0;
        while (i + spare + 1 < lines.size() && i + spare + 1 < texts.size() &&
               texts[i + spare + 1] && texts[i + spare + 1]->isEmpty())
            ++spare;
        const QString& text = *texts[i];
        const int room = roomOf(lines[i]);
        QFont font = lines[i]->font();
        font.setStretch(QFont::AnyStretch);
        std::optional<QStringList> fitted;
        for (double points = largest;; points = std::max(kSmallestPoints, points - 0.25)) {
            font.setPointSizeF(points);
            // At each size the narrow cut of the face is the second choice.
            for (const int stretch : {int(QFont::AnyStretch), int(QFont::Condensed)}) {
                font.setStretch(stretch);
                for (int count = 1; count <= spare + 1 && !fitted; ++count)
                    fitted = wrapped(text, count, room, font);
                if (fitted)
                    break;
            }
            if (fitted || points <= kSmallestPoints)
                break;
        }
        // Nothing fits: the first line shows the text's beginning, the rest is left unseen.
        const QStringList shown = fitted.value_or(QStringList{text});
        for (int j = 0; j <= spare; ++j)
            setLine(lines[i + j], j < shown.size() ? shown[j] : QString(), font);
        i += spare;
    }
}

void HoverHelp::attachLines(QWidget* widget, std::function<Lines()> source)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    describe(widget, toolTipOf(source()));
    sources_.insert(widget, std::move(source));
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { sources_.remove(gone); });
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::ToolTip) {
        const auto it = sources_.constFind(watched);
        if (it != sources_.constEnd()) {
            const Lines lines = (*it)();
            // The tooltip follows the control's state, as the lines do.
            describe(static_cast<QWidget*>(watched), toolTipOf(lines));
            if (type != QEvent::ToolTip)
                showLines(lines);
        }
    }
    return QObject::eventFilter(watched, event);
}
