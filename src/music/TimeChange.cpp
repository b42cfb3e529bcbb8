/*
 * A modeless, fixed-size dialog that lets the user choose a time by dragging a slider over a
 * length in whole seconds or by typing four figures into Text1 to Text4. prepare encodes the kind
 * of time and the list in the window title, sets Slider1's range and fills the boxes. Each slider
 * move rewrites all four boxes through showSliderTime. accept decodes the title, parses the four
 * boxes and passes everything to store_ as six separate arguments. Both buttons end in close(),
 * which deletes the widget.
 */
#include "TimeChange.h"

#include "common/Twips.h"
#include "common/UserMessage.h"
#include "music/NumbersOnly.h"
#include "music/TimeStuff.h"
#include "widgets/CaptionFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace
{

// Creates one number box and its caption label at the given top, and returns only the box. The
// label stays a child of parent.
QLineEdit* numberBox(QWidget* parent, const char* name, double top, const QString& label)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    Twips::place(box, QRectF(840, top, 375, 375));
    NumbersOnly::MakeNumbersOnly(box);
    auto* text = new QLabel(label, parent);
    text->setStyleSheet(QStringLiteral("color: white;"));
    Twips::place(text, QRectF(1320, top, 3300, 375));
    // The longest of these captions is wider than its place in the usual face.
    CaptionFit::fitLabel(text);
    return box;
}

} // namespace

TimeChange::TimeChange(Store store, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      store_(std::move(store))
{
    // The object name is the selector in the stylesheet set just below, so the two must change
    // together.
    setObjectName(QStringLiteral("TimeChange"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#TimeChange { background: black; }"));
    setFixedSize(Twips::toPixels(4740), Twips::toPixels(3750));

    auto* title = new QLabel(QStringLiteral("Change Time"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(
        QStringLiteral("color: yellow; background: black; font-size: 15.75pt; font-weight: bold;"));
    Twips::place(title, QRectF(360, 120, 4095, 495));

    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Twips::place(Slider1, QRectF(480, 600, 3735, 375));
    // Every slider move overwrites whatever was typed in the four boxes.
    connect(Slider1, &QSlider::valueChanged, this, &TimeChange::showSliderTime);

    Text1 = numberBox(this, "Text1", 1200, QStringLiteral("Enter hours Example : 1"));
    Text2 = numberBox(this, "Text2", 1680, QStringLiteral("Enter Minutes (0-59)"));
    Text3 = numberBox(this, "Text3", 2160, QStringLiteral("Enter Seconds (0-59)"));
    Text4 = numberBox(this, "Text4", 2640, QStringLiteral("Enter MilliSeconds (0-59) Example: 24"));

    Command1 = new QPushButton(QStringLiteral("OK/Accept"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Twips::place(Command1, QRectF(600, 3240, 1695, 495));
    connect(Command1, &QPushButton::clicked, this, &TimeChange::accept);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Twips::place(Command2, QRectF(2280, 3240, 1575, 495));
    // Cancel only closes, and store_ is never called.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// Example: whichList 2 with endTime false gives the title "Change Start Time.". Any non-zero list
// adds the full stop.
void TimeChange::prepare(int lengthSeconds, int whichList, bool endTime)
{
    QString caption =
        endTime ? QStringLiteral("Change End Time") : QStringLiteral("Change Start Time");
    if (whichList != 0)
        caption += QLatin1Char('.');
    setWindowTitle(caption);
    // A negative length becomes 0, which gives a one-position slider.
    Slider1->setMaximum(std::max(0, lengthSeconds));
    Slider1->setValue(endTime ? Slider1->maximum() : 0);
    // Called directly because setValue emits no valueChanged when the value does not change.
    showSliderTime(Slider1->value());
}

void TimeChange::showSliderTime(int seconds)
{
    // The whole-second slider value is converted to float for TimeStuff::SplitTime, and its four
    // parts fill Text1 to Text4 in order.
    const TimeStuff::TimeParts parts = TimeStuff::SplitTime(float(seconds));
    Text1->setText(QString::number(parts.hours));
    Text2->setText(QString::number(parts.minutes));
    Text3->setText(QString::number(parts.seconds));
    Text4->setText(QString::number(parts.fraction));
}

void TimeChange::accept()
{
    const QString caption = windowTitle();
    const QLineEdit* boxes[4] = {Text1, Text2, Text3, Text4};
    bool filled = true;
    for (const QLineEdit* box : boxes)
        filled = filled && !box->text().isEmpty();
    // If any box is empty, nothing is stored, though the dialog still closes.
    if (filled) {
        qint16 values[4] = {};
        for (int i = 0; i < 4; ++i) {
            const auto value = NumbersOnly::value16(boxes[i]->text());
            // On a rejected value the message appears and the method returns before close(), so
            // the user can correct the box.
            if (!value) {
                UserMessage::error(this, tr("Each box takes a whole number from 0 to 32767."),
                                   caption);
                return;
            }
            values[i] = *value;
        }
        // 0 means start and 1 means end. A title that does not begin with "Change Start Time", an
        // empty one included, counts as end.
        const qint16 whichTime = caption.startsWith(QLatin1String("Change Start Time")) ? 0 : 1;
        const qint16 whichList = caption.endsWith(QLatin1Char('.')) ? 1 : 0;
        // The values follow the box order: hours, minutes, seconds and fraction.
        store_(whichList, whichTime, values[0], values[1], values[2], values[3]);
    }
    close();
}
