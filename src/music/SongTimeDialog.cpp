/*
 * A modeless, fixed-size dialog for picking a song's start or end time, either by dragging a
 * slider over the song's length in whole seconds or by typing hours, minutes, seconds and a
 * fraction into four number boxes. prepare writes which time and which list into the window title,
 * sets the slider range and fills the boxes. Every slider move refills all four boxes through
 * showSliderTime, replacing anything typed. accept reads the title back to choose Start or End and
 * the list, parses the boxes and hands the parts to the Store callback. The dialog deletes itself
 * once closed.
 */
#include "SongTimeDialog.h"

#include "common/Twips.h"
#include "common/UserMessage.h"
#include "music/NumbersOnly.h"
#include "music/SongTime.h"
#include "widgets/CaptionFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace
{

// Builds one number box with its white caption to its right, both at the given top. Only the box
// is returned. The label lives on as a child of parent.
QLineEdit* numberBox(QWidget* parent, const char* name, double top, const QString& label)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    Twips::place(box, QRectF(840, top, 375, 375));
    // NumbersOnly sets up the box for typing, but accept still checks every value with value16.
    NumbersOnly::makeNumbersOnly(box);
    auto* text = new QLabel(label, parent);
    text->setStyleSheet(QStringLiteral("color: white;"));
    Twips::place(text, QRectF(1320, top, 3300, 375));
    // The longest of these captions is wider than its place in the usual face.
    CaptionFit::fitLabel(text);
    return box;
}

} // namespace

SongTimeDialog::SongTimeDialog(Store store, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      store_(std::move(store))
{
    // The stylesheet below selects this object name. Renaming one without the other loses the
    // black background.
    setObjectName(QStringLiteral("TimeChange"));
    // Both Cancel and accept end in close(), so the widget is deleted either way. A caller must
    // not use its pointer after that.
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

    timeSlider = new QSlider(Qt::Horizontal, this);
    timeSlider->setObjectName(QStringLiteral("Slider1"));
    Twips::place(timeSlider, QRectF(480, 600, 3735, 375));
    // prepare also calls showSliderTime itself, because setValue emits nothing when the value is
    // already the one set, such as 0 for a start time.
    connect(timeSlider, &QSlider::valueChanged, this, &SongTimeDialog::showSliderTime);

    hoursBox = numberBox(this, "Text1", 1200, QStringLiteral("Enter hours Example : 1"));
    minutesBox = numberBox(this, "Text2", 1680, QStringLiteral("Enter Minutes (0-59)"));
    secondsBox = numberBox(this, "Text3", 2160, QStringLiteral("Enter Seconds (0-59)"));
    hundredthsBox =
        numberBox(this, "Text4", 2640, QStringLiteral("Enter MilliSeconds (0-59) Example: 24"));

    okButton = new QPushButton(QStringLiteral("OK/Accept"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    Twips::place(okButton, QRectF(600, 3240, 1695, 495));
    connect(okButton, &QPushButton::clicked, this, &SongTimeDialog::accept);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    Twips::place(cancelButton, QRectF(2280, 3240, 1575, 495));
    // Cancel closes without calling the Store, so nothing is changed.
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

// The title is the only record of the request. For example, whichList 1 with endTime gives "Change
// End Time.". Without prepare the title is empty, and accept would treat the request as the first
// list's end time.
void SongTimeDialog::prepare(int lengthSeconds, int whichList, bool endTime)
{
    QString caption =
        endTime ? QStringLiteral("Change End Time") : QStringLiteral("Change Start Time");
    if (whichList != 0)
        caption += QLatin1Char('.');
    setWindowTitle(caption);
    // A negative length is clamped to 0, which leaves the slider a single position.
    timeSlider->setMaximum(std::max(0, lengthSeconds));
    // An end time starts at the song's full length and a start time at 0. For a 245-second song
    // with endTime, the slider sits at 245.
    timeSlider->setValue(endTime ? timeSlider->maximum() : 0);
    showSliderTime(timeSlider->value());
}

void SongTimeDialog::showSliderTime(int seconds)
{
    // The slider holds whole seconds. Each part that SongTime::splitTime returns goes into its own
    // box, overwriting typed text.
    const SongTime::TimeParts parts = SongTime::splitTime(float(seconds));
    hoursBox->setText(QString::number(parts.hours));
    minutesBox->setText(QString::number(parts.minutes));
    secondsBox->setText(QString::number(parts.seconds));
    hundredthsBox->setText(QString::number(parts.fraction));
}

void SongTimeDialog::accept()
{
    const QString caption = windowTitle();
    const QLineEdit* boxes[4] = {hoursBox, minutesBox, secondsBox, hundredthsBox};
    bool filled = true;
    for (const QLineEdit* box : boxes)
        filled = filled && !box->text().isEmpty();
    // If any box is empty, nothing is stored, but the dialog still closes below.
    if (filled) {
        SongTime::TimeParts time;
        qint16* figures[4] = {&time.hours, &time.minutes, &time.seconds, &time.fraction};
        for (int i = 0; i < 4; ++i) {
            const auto value = NumbersOnly::value16(boxes[i]->text());
            // A box that value16 rejects shows an error and returns before close(), so the dialog
            // stays open and nothing is stored.
            if (!value) {
                UserMessage::error(this, tr("Each box takes a whole number from 0 to 32767."),
                                   caption);
                return;
            }
            *figures[i] = *value;
        }
        // The title must match the strings prepare writes exactly. Any title that does not start
        // with "Change Start Time" counts as End.
        const SongList::WhichTime which = caption.startsWith(QLatin1String("Change Start Time"))
                                              ? SongList::WhichTime::Start
                                              : SongList::WhichTime::End;
        // A trailing full stop marks the second list.
        const int whichList = caption.endsWith(QLatin1Char('.')) ? 1 : 0;
        // The Store given to the constructor must hold a callable, since calling an empty
        // std::function throws.
        store_(whichList, which, time);
    }
    close();
}
