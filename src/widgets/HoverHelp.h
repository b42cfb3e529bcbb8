#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Lines of help text that describe whatever the mouse is over, in a window's own place and look.
// A line a control leaves as it was is std::nullopt. The same words are the control's tooltip
// and what a screen reader says it does.
class HoverHelp : public QObject
{
    Q_OBJECT
public:
    using Lines = QList<std::optional<QString>>;

    // Where and how a window shows its lines; the only thing that differs between windows.
    struct Look {
        enum class Kind { EditBox, Label };
        Kind kind = Kind::EditBox;
        QStringList names;    // the lines' objectNames, top to bottom
        QList<QRectF> places; // in twips; none when the window's own layout places the lines
        QString family;       // empty: the line's own face
        bool bold = false;
        double points = 0; // 0: the line's own size
        bool enabled = true;
        // A control that gives fewer lines empties the rest rather than leaving them as they were.
        bool emptiesUnsaidLines = false;
        QColor background = Qt::white;
        QColor text = Qt::black;
    };

    HoverHelp(QWidget* canvas, const Look& look);

    // Shows the lines of source whenever the mouse moves over widget; the lines' words are also
    // the widget's tooltip and accessible description.
    void attach(QWidget* widget, std::function<Lines()> source);
    void attach(QWidget* widget, const Lines& lines);
    void show(const Lines& lines);
    // The face the layout gives the lines; a text too long for its line is set smaller still.
    void setPointSize(double points);
    // Fits the shown texts again after the lines have been moved or resized.
    void refit();

    QWidget* line(int number) const; // from 1
    QString text(int number) const;  // from 1

    // The tooltip of a control with these lines: the lines that say something, one under another.
    static QString toolTipOf(const Lines& lines);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Lines padded(Lines lines) const;

    QList<QWidget*> lines_;
    double points_;
    bool emptiesUnsaidLines_;
    QHash<QObject*, std::function<Lines()>> sources_;
};
