#include "HoverHelp.h"

#include "common/Twips.h"
#include "widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace
{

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

QString textOf(const QWidget* line)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(line))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(line))
        return label->text();
    return QString();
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

// Gives a control its help as its tooltip and as what a screen reader says it does. A control
// with no caption of its own, and no name yet, is named by the first words of its help.
void describe(QWidget* widget, const QString& help)
{
    widget->setToolTip(help);
    widget->setAccessibleDescription(help);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const auto* label = qobject_cast<const QLabel*>(widget);
    const QString caption = button ? button->text() : label ? label->text() : QString();
    if (caption.trimmed().isEmpty() && widget->accessibleName().isEmpty() && !help.isEmpty())
        widget->setAccessibleName(help.section(QLatin1Char('\n'), 0, 0));
}

// Shows each given text in its line, in the largest face (from largest down to 6 points) in
// which it fits. A text that does not fit runs on, word by word, into the lines below it that
// the same help leaves empty; whatever still does not fit shows its beginning.
void fitLines(const QList<QWidget*>& lines, const HoverHelp::Lines& texts, double largest)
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
        for (double points = largest;;
             points = std::max(CaptionFit::SmallestPoints, points - 0.25)) {
            font.setPointSizeF(points);
            // At each size the narrow cut of the face is the second choice.
            for (const int stretch : {int(QFont::AnyStretch), int(QFont::Condensed)}) {
                font.setStretch(stretch);
                for (int count = 1; count <= spare + 1 && !fitted; ++count)
                    fitted = wrapped(text, count, room, font);
                if (fitted)
                    break;
            }
            if (fitted || points <= CaptionFit::SmallestPoints)
                break;
        }
        // Nothing fits: the first line shows the text's beginning, the rest is left unseen.
        const QStringList shown = fitted.value_or(QStringList{text});
        for (int j = 0; j <= spare; ++j)
            setLine(lines[i + j], j < shown.size() ? shown[j] : QString(), font);
        i += spare;
    }
}

QWidget* makeLine(QWidget* canvas, const HoverHelp::Look& look, int index)
{
    QWidget* line = nullptr;
    if (look.kind == HoverHelp::Look::Kind::EditBox) {
        auto* edit = new QLineEdit(canvas);
        edit->setFrame(false);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setAccessibleName(HoverHelp::tr("Help line %1").arg(index + 1));
        line = edit;
    } else {
        line = new QLabel(canvas);
    }
    line->setObjectName(look.names.value(index));
    line->setEnabled(look.enabled);
    line->setStyleSheet(
        QStringLiteral("background: %1; color: %2;").arg(look.background.name(), look.text.name()));
    if (!look.family.isEmpty() || look.bold || look.points > 0) {
        QFont font = line->font();
        if (!look.family.isEmpty())
            font = QFont(look.family);
        font.setBold(look.bold);
        font.setPointSizeF(look.points > 0 ? look.points : line->font().pointSizeF());
        line->setFont(font);
    }
    if (index < look.places.size())
        Twips::place(line, look.places[index]);
    return line;
}

} // namespace

HoverHelp::HoverHelp(QWidget* canvas, const Look& look)
    : QObject(canvas), emptiesUnsaidLines_(look.emptiesUnsaidLines)
{
    for (int i = 0; i < look.names.size(); ++i)
        lines_.append(makeLine(canvas, look, i));
    points_ = lines_.isEmpty() ? look.points : lines_.first()->font().pointSizeF();
}

void HoverHelp::attach(QWidget* widget, std::function<Lines()> source)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    describe(widget, toolTipOf(source()));
    sources_.insert(widget, std::move(source));
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { sources_.remove(gone); });
}

void HoverHelp::attach(QWidget* widget, const Lines& lines)
{
    attach(widget, [lines] { return lines; });
}

HoverHelp::Lines HoverHelp::padded(Lines lines) const
{
    // A control with nothing to say at this moment leaves every line as it was.
    if (emptiesUnsaidLines_ && !lines.isEmpty()) {
        while (lines.size() < lines_.size())
            lines.append(QString());
    }
    return lines;
}

void HoverHelp::show(const Lines& lines)
{
    fitLines(lines_, padded(lines), points_);
}

void HoverHelp::setPointSize(double points)
{
    points_ = points;
    refit();
}

void HoverHelp::refit()
{
    Lines shown;
    for (QWidget* line : lines_)
        shown.append(textOf(line));
    // Each line is fitted on its own: the words that ran on are already where they belong.
    for (int i = 0; i < lines_.size(); ++i) {
        Lines one(lines_.size());
        one[i] = shown[i];
        fitLines(lines_, one, points_);
    }
}

QWidget* HoverHelp::line(int number) const
{
    return lines_.value(number - 1);
}

QString HoverHelp::text(int number) const
{
    const QWidget* shown = line(number);
    return shown ? textOf(shown) : QString();
}

QString HoverHelp::toolTipOf(const Lines& lines)
{
    QStringList said;
    for (const std::optional<QString>& line : lines) {
        if (line && !line->trimmed().isEmpty())
            said << line->trimmed();
    }
    return said.join(QLatin1Char('\n'));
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
                show(lines);
        }
    }
    return QObject::eventFilter(watched, event);
}
