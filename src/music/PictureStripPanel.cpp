/*
 * Builds the music editor's picture-timing panel. It has three tabs for how pictures change
 * (clicked times, even spacing, or a fixed interval or beat count), a delay slider, and a strip of
 * slots showing a window of the pictures with their times and nearby beats. The strip's scroll
 * value is the index of the first picture shown, kept in stripFirst_, and slot k shows picture
 * stripFirst_ + k from PictureTiming. Each slot's path is kept in shown_ so that pictures the
 * cache finishes loading later land in the right slot. Clicking a slot records the playing time
 * through MusicPlayback, snapped to a beat if asked, and the arrows nudge it.
 */
#include "PictureStripPanel.h"

#include "audio/SongBeats.h"
#include "browser/ThumbnailCache.h"
#include "common/Twips.h"
#include "music/BeatMarks.h"
#include "music/BeatPlacement.h"
#include "music/MusicPictureCache.h"
#include "music/MusicPlayback.h"
#include "music/NumbersOnly.h"
#include "music/PictureTiming.h"
#include "music/SongTime.h"
#include "widgets/CaptionFit.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <cmath>

namespace
{

// Left edges, in the units Twips::place takes, of each slot's picture, time label, earlier arrow
// and later arrow, one entry per slot position.
const double kImageLefts[5] = {120, 2070, 4020, 5970, 7920};
const double kLabelLefts[5] = {255, 2175, 4155, 6105, 8055};
const double kLeftLefts[5] = {120, 2055, 4020, 5970, 7920};
const double kRightLefts[5] = {1815, 3750, 5700, 7650, 9630};
const QString kBlueText = QStringLiteral("color: #0000ff; font-size: 12pt;");
// The seconds of music shown either side of a slot's time in its beat marks.
constexpr double BeatSpan = 2.0;
// What a slot's time label reads while the slot shows no picture.
const QString kDesignCaption = QStringLiteral("Song 1:  0. 0 .0. 0");

// Makes an arrow button placed on the parent; the caller connects its click.
QToolButton* arrow(QWidget* parent, const QString& name, Qt::ArrowType type, const QRectF& place)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(type);
    Twips::place(b, place);
    return b;
}

} // namespace

PictureStripPanel::PictureStripPanel(QWidget* window, PictureTiming& timing,
                                     MusicPlayback& playback, MusicPictureCache& pictures,
                                     HoverHelp& bubble)
    : QObject(window), timing_(timing), playback_(playback), pictures_(pictures)
{
    tabPanel = new QWidget(window);
    tabPanel->setObjectName(QStringLiteral("SSTab1"));
    tabPanel->setAutoFillBackground(true);
    Twips::place(tabPanel, QRectF(0, 720, 9855, 2055));
    // The pages are made before the tab bar and check box, so those siblings, created later, stack
    // above the pages that cover the same area.
    for (int tab = 0; tab < 3; ++tab)
        pages_[tab] = buildPage(tab);
    tabs = new QTabBar(tabPanel);
    tabs->setExpanding(true);
    for (const char* caption :
         {"Select Picture Change", "Evenly Space Entire", "User Entered Time"})
        tabs->addTab(QString::fromLatin1(caption));
    Twips::place(tabs, QRectF(0, 0, 7560, 345));
    snapToBeatsCheck = new QCheckBox(QStringLiteral("Snap to beats"), tabPanel);
    snapToBeatsCheck->setObjectName(QStringLiteral("SnapToBeats"));
    Twips::place(snapToBeatsCheck, QRectF(7680, 60, 2100, 255));
    bubble.attach(snapToBeatsCheck,
                  {QStringLiteral("Pictures change on the music's beats:"),
                   QStringLiteral("spaced, interval and clicked times go to the nearest beat")});
    // Only the chosen tab's page is visible. This handler is connected after the tabs are added,
    // so the first tab's starting state is set by hiding the other two pages below.
    connect(tabs, &QTabBar::currentChanged, this, [this](int tab) {
        for (int t = 0; t < 3; ++t)
            pages_[t]->setVisible(t == tab);
    });
    pages_[1]->hide();
    pages_[2]->hide();

    buildStrip(pages_[0], bubble);
    auto* even = new QLabel(QStringLiteral("Keep this option selected, if you would like the "
                                           "pictures to change evenly about the entire music "
                                           "playlist."),
                            pages_[1]);
    even->setObjectName(QStringLiteral("Label9"));
    even->setWordWrap(true);
    even->setStyleSheet(kBlueText);
    Twips::place(even, QRectF(480, 720, 8895, 735));
    buildIntervalPage(pages_[2]);

    // The lambda reads currentTab() when called, so one helper serves the tab bar and all three
    // pages.
    const auto tabHelp = [this]() -> HoverHelp::Lines {
        switch (currentTab()) {
        case EvenlySpaceEntire:
            return {QStringLiteral("When play list is saved images will be "),
                    QStringLiteral("evenly spaced in the music.")};
        case UserEnteredTime:
            return {QStringLiteral("Click to choose time interval for image "),
                    QStringLiteral("changes.")};
        default:
            return {QStringLiteral("Click to choose exactly when images change.")};
        }
    };
    bubble.attach(tabs, tabHelp);
    for (QWidget* page : pages_)
        bubble.attach(page, tabHelp);

    delayLabel = new QLabel(QStringLiteral(" Delay Time"), window);
    delayLabel->setObjectName(QStringLiteral("DelayLabel"));
    Twips::place(delayLabel, QRectF(0, 480, 1335, 255));
    delaySlider = new QSlider(Qt::Horizontal, window);
    delaySlider->setObjectName(QStringLiteral("Slider4"));
    delaySlider->setRange(0, 1000);
    delaySlider->setValue(450);
    delaySlider->setSingleStep(10);
    delaySlider->setPageStep(50);
    Twips::place(delaySlider, QRectF(1320, 550, 2175, 135));
    bubble.attach(delayLabel, {QStringLiteral("Time delay before image is shown."),
                               QStringLiteral("Further left, image is shown quicker")});
    bubble.attach(delaySlider, {QStringLiteral("Time delay before image is shown."),
                                QStringLiteral("Further right, image is shown quicker")});

    // Pictures that were not ready when a slot was drawn arrive through loaded, and pictureLoaded
    // puts them into the slots still showing them.
    connect(&pictures_, &MusicPictureCache::loaded, this, &PictureStripPanel::pictureLoaded);
}

QWidget* PictureStripPanel::buildPage(int tab)
{
    auto* page = new QWidget(tabPanel);
    page->setObjectName(QStringLiteral("SSTab1Page%1").arg(tab + 1));
    Twips::place(page, QRectF(0, 0, 9855, 2055));
    return page;
}

void PictureStripPanel::buildStrip(QWidget* page, HoverHelp& bubble)
{
    // Each slot k gets a picture, a time label, beat marks and two arrows. The lambdas capture k,
    // so each handler knows its slot, and through stripFirst_, its picture.
    for (int k = 0; k < SlotCount; ++k) {
        const QString n = QString::number(k + 1);
        slotPictures[k] = new PictureControl(page, "Image" + n);
        Twips::place(slotPictures[k], QRectF(kImageLefts[k], 360, 1815, 1095));
        connect(slotPictures[k], &PictureControl::pressed, this,
                [this, k](Qt::MouseButton button, QPoint) { slotPressed(k, button); });
        slotTimes[k] = new QLabel(kDesignCaption, page);
        slotTimes[k]->setObjectName("Label" + QString::number(k + 3));
        slotTimes[k]->setAlignment(Qt::AlignCenter);
        slotTimes[k]->setStyleSheet(QStringLiteral("color: white; background: black;"));
        Twips::place(slotTimes[k], QRectF(kLabelLefts[k], 1440, 1575, 255));
        // The time under a picture must be read whole, whatever time the slot comes to show.
        CaptionFit::fitLabel(slotTimes[k], QStringLiteral("Song 99: 99. 59. 59. 99"));
        slotBeats[k] = new BeatMarks(page, "Beats" + n);
        Twips::place(slotBeats[k], QRectF(kLabelLefts[k], 1695, 1575, 105));
        earlierButtons[k] =
            arrow(page, "Left" + n, Qt::LeftArrow, QRectF(kLeftLefts[k], 1440, 135, 255));
        laterButtons[k] =
            arrow(page, "Right" + n, Qt::RightArrow, QRectF(kRightLefts[k], 1440, 135, 255));
        connect(earlierButtons[k], &QToolButton::clicked, this, [this, k] { nudge(k, false); });
        connect(laterButtons[k], &QToolButton::clicked, this, [this, k] { nudge(k, true); });
        bubble.attach(slotPictures[k],
                      {QStringLiteral("Left Click when music is playing"),
                       QStringLiteral("Right Click to continue music from that point")});
        bubble.attach(earlierButtons[k], {QStringLiteral("Click to decrease time value")});
        bubble.attach(laterButtons[k], {QStringLiteral("Click to increase time value")});
    }

    stripScrollBar = new QScrollBar(Qt::Horizontal, page);
    stripScrollBar->setObjectName(QStringLiteral("HScroll1"));
    stripScrollBar->setAccessibleName(tr("Pictures shown"));
    // Empty range until showPictures sets the maximum from the picture count; a page moves five
    // pictures.
    stripScrollBar->setRange(0, 0);
    stripScrollBar->setPageStep(5);
    Twips::place(stripScrollBar, QRectF(1260, 1800, 7215, 255));
    connect(stripScrollBar, &QScrollBar::valueChanged, this, &PictureStripPanel::scrolled);

    fiveBackButton = DesignedButton::make(page, QStringLiteral("Command2"), QStringLiteral("<<"),
                                          QRectF(540, 1800, 735, 255));
    fiveAheadButton = DesignedButton::make(page, QStringLiteral("Command1"), QStringLiteral(">>"),
                                           QRectF(8460, 1800, 855, 255));
    // Jumps are clamped to the bar's range. setValue then emits valueChanged, and scrolled shifts
    // the strip for a change of exactly one or redraws it for any other.
    connect(fiveAheadButton, &QPushButton::clicked, this, [this] {
        stripScrollBar->setValue(std::min(stripScrollBar->value() + 5, stripScrollBar->maximum()));
    });
    connect(fiveBackButton, &QPushButton::clicked, this,
            [this] { stripScrollBar->setValue(std::max(stripScrollBar->value() - 5, 0)); });
    bubble.attach(fiveAheadButton, {QStringLiteral("Click to move 5 pictures ahead")});
    bubble.attach(fiveBackButton, {QStringLiteral("Click to move 5 pictures back")});
}

void PictureStripPanel::buildIntervalPage(QWidget* page)
{
    auto* title =
        new QLabel(QStringLiteral("Select a specific time for the picture transition:"), page);
    title->setObjectName(QStringLiteral("Label10"));
    title->setStyleSheet(kBlueText);
    Twips::place(title, QRectF(480, 480, 8895, 375));
    const char* captions[4] = {"Change every second", "Change every 5 seconds",
                               "Change every 10 seconds", "Change every:"};
    const QRectF places[4] = {{720, 960, 3375, 300},
                              {720, 1380, 3375, 300},
                              {4560, 960, 3375, 300},
                              {4560, 1380, 1695, 300}};
    for (int i = 0; i < 4; ++i) {
        intervalOptions[i] = new QRadioButton(QString::fromLatin1(captions[i]), page);
        intervalOptions[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        Twips::place(intervalOptions[i], places[i]);
    }
    // With the first option checked, interval() gives 1 second until another option is chosen.
    intervalOptions[0]->setChecked(true);
    intervalBox = new QLineEdit(page);
    intervalBox->setObjectName(QStringLiteral("Option4Time"));
    intervalBox->setAccessibleName(tr("User entered time"));
    Twips::place(intervalBox, QRectF(6300, 1350, 615, 330));
    NumbersOnly::makeNumbersOnly(intervalBox);
    auto* unit = new QLabel(QStringLiteral("second(s)"), page);
    unit->setObjectName(QStringLiteral("Label11"));
    Twips::place(unit, QRectF(7020, 1380, 1335, 300));

    everyBeatsOption = new QRadioButton(QStringLiteral("Change on the beat, every:"), page);
    everyBeatsOption->setObjectName(QStringLiteral("EveryBeats"));
    Twips::place(everyBeatsOption, QRectF(720, 1740, 3000, 300));
    everyBeatsBox = new QLineEdit(page);
    everyBeatsBox->setObjectName(QStringLiteral("EveryBeatsCount"));
    everyBeatsBox->setAccessibleName(tr("Beats between pictures"));
    Twips::place(everyBeatsBox, QRectF(3780, 1710, 615, 330));
    NumbersOnly::makeNumbersOnly(everyBeatsBox);
    // textEdited fires only for the user's own edits. Typing a count selects this option and marks
    // the count as the user's, so proposeEvery no longer overwrites it.
    connect(everyBeatsBox, &QLineEdit::textEdited, this, [this] {
        everyTyped_ = true;
        everyBeatsOption->setChecked(true);
    });
    auto* beatsUnit = new QLabel(QStringLiteral("beat(s)"), page);
    beatsUnit->setObjectName(QStringLiteral("EveryBeatsUnit"));
    Twips::place(beatsUnit, QRectF(4500, 1740, 900, 300));
    everyBeatsNote = new QLabel(page);
    everyBeatsNote->setObjectName(QStringLiteral("EveryBeatsNote"));
    everyBeatsNote->setStyleSheet(QStringLiteral("color: #0000ff;"));
    Twips::place(everyBeatsNote, QRectF(5460, 1740, 4300, 300));
}

bool PictureStripPanel::everyBeats() const
{
    return everyBeatsOption->isChecked();
}

// An empty box, zero or a number too large for 16 bits counts as one beat: "" and "0" give 1,
// "40000" gives 1, and "4" gives 4.
int PictureStripPanel::beatsEvery() const
{
    const auto typed = NumbersOnly::value16(everyBeatsBox->text());
    return typed && *typed >= 1 ? *typed : 1;
}

bool PictureStripPanel::snapToBeats() const
{
    return snapToBeatsCheck->isChecked();
}

// The note is always shown. The proposed count fills the box only while the user has not typed one
// and the count is positive.
void PictureStripPanel::proposeEvery(int beats, const QString& note)
{
    everyBeatsNote->setText(note);
    if (!everyTyped_ && beats > 0)
        everyBeatsBox->setText(QString::number(beats));
}

int PictureStripPanel::currentTab() const
{
    return tabs->currentIndex();
}

void PictureStripPanel::setCurrentTab(int tab)
{
    tabs->setCurrentIndex(tab);
}

// The interval options and the beats option are siblings on one page, so they exclude each other.
// With the first option or the beats option checked, the result is 1. The typed value is read like
// beatsEvery, so an empty or zero box also gives 1.
int PictureStripPanel::interval() const
{
    if (intervalOptions[1]->isChecked())
        return 5;
    if (intervalOptions[2]->isChecked())
        return 10;
    if (intervalOptions[3]->isChecked()) {
        const auto typed = NumbersOnly::value16(intervalBox->text());
        return typed && *typed >= 1 ? *typed : 1;
    }
    return 1;
}

// With n pictures the last scroll value is n - 5, so the last page fills all five slots: 12
// pictures give values 0 to 7, the last showing pictures 7 to 11. Fewer than six pictures keep the
// bar at 0. Signals are blocked so that a maximum that pulls the value down does not reach
// scrolled, and showStripPage then redraws every slot from the bar's value.
void PictureStripPanel::showPictures()
{
    const int count = timing_.pictureCount();
    const QSignalBlocker blocker(stripScrollBar);
    stripScrollBar->setMaximum(count >= 6 ? count - 5 : 0);
    showStripPage();
}

void PictureStripPanel::showStripPage()
{
    // stripFirst_ is set from the bar's value here and in both shifts, because scrolled compares
    // each new value with it.
    stripFirst_ = stripScrollBar->value();
    for (int k = 0; k < SlotCount; ++k)
        drawSlot(k);
}

// A single step reuses the other slots' content and draws only the slot coming into view. Example:
// moving from first picture 3 to 4, slots 0 to 3 take what slots 1 to 4 showed, and slot 4 draws
// picture 8.
void PictureStripPanel::scrolled(int value)
{
    const int previous = stripFirst_;
    if (value == previous + 1)
        shiftStripLeft();
    else if (value == previous - 1)
        shiftStripRight();
    else
        showStripPage();
}

void PictureStripPanel::shiftStripLeft()
{
    stripFirst_ = stripScrollBar->value();
    // Copying runs from the left, so each slot takes its right neighbour's content before that
    // neighbour is overwritten. Beats are redrawn from the timing at the new stripFirst_, not
    // copied.
    for (int k = 0; k + 1 < SlotCount; ++k) {
        slotPictures[k]->setPixmap(slotPictures[k + 1]->pixmap());
        slotTimes[k]->setText(slotTimes[k + 1]->text());
        shown_[k] = shown_[k + 1];
        drawBeats(k);
    }
    drawSlot(SlotCount - 1);
}

void PictureStripPanel::shiftStripRight()
{
    stripFirst_ = stripScrollBar->value();
    // Runs from the right for the same reason; slot 0 then draws the picture that came into view.
    for (int k = SlotCount - 1; k > 0; --k) {
        slotPictures[k]->setPixmap(slotPictures[k - 1]->pixmap());
        slotTimes[k]->setText(slotTimes[k - 1]->text());
        shown_[k] = shown_[k - 1];
        drawBeats(k);
    }
    drawSlot(0);
}

void PictureStripPanel::drawSlot(int k)
{
    const int p = stripFirst_ + k;
    // A slot past the last picture gets an empty path, which drawSlot shows as the empty image and
    // pictureLoaded skips.
    shown_[k] = timing_.contains(p) ? timing_.picturePaths().at(p) : QString();
    const QSize size = slotPictures[k]->size();
    if (shown_[k].isEmpty()) {
        slotPictures[k]->setPixmap(MusicPictureCache::emptyImage(size));
    } else {
        // The cache is keyed by ThumbnailCache::thumbnailOrPicture of the path, the same key
        // pictureLoaded compares against.
        const QPixmap pixmap =
            pictures_.pixmap(ThumbnailCache::thumbnailOrPicture(shown_[k]), size);
        if (pixmap.isNull())
            slotPictures[k]->clear(); // loaded() brings it
        else
            slotPictures[k]->setPixmap(pixmap);
    }
    drawLabel(k);
}

void PictureStripPanel::drawLabel(int k)
{
    const int p = stripFirst_ + k;
    // Only positions held by the timing get a song time; others read the design caption.
    slotTimes[k]->setText(timing_.contains(p) ? SongTime::songTimeText(timing_.at(p))
                                              : kDesignCaption);
    drawBeats(k);
}

void PictureStripPanel::drawBeats(int k)
{
    const int p = stripFirst_ + k;
    // A position without a time shows no beats, and NaN as its moment.
    if (!timing_.hasTime(p)) {
        slotBeats[k]->setBeats(nullptr, false);
        slotBeats[k]->setMoment(std::nan(""));
        return;
    }
    const PictureTimeRecord& record = timing_.at(p);
    // The marks cover BeatSpan seconds either side of the picture's time: a picture at 61.5 s
    // spans 59.5 to 63.5 s. Both beat callbacks are optional; without them no beats are passed and
    // finding counts as false.
    slotBeats[k]->setSpan(record.time - BeatSpan, record.time + BeatSpan);
    slotBeats[k]->setBeats(beatsOfSong ? beatsOfSong(record.songIndex) : nullptr,
                           findingBeats && findingBeats(record.songIndex));
    slotBeats[k]->setMoment(record.time);
}

void PictureStripPanel::showBeats()
{
    for (int k = 0; k < SlotCount; ++k)
        drawBeats(k);
}

void PictureStripPanel::pictureLoaded(const QString& path)
{
    for (int k = 0; k < SlotCount; ++k) {
        // Only slots whose cache key matches the loaded path are repainted, so a load for a
        // picture scrolled out of view changes nothing. A picture shown in two slots fills both.
        if (!shown_[k].isEmpty() && ThumbnailCache::thumbnailOrPicture(shown_[k]) == path)
            slotPictures[k]->setPixmap(pictures_.pixmap(path, slotPictures[k]->size()));
    }
}

void PictureStripPanel::slotPressed(int k, Qt::MouseButton button)
{
    const int p = stripFirst_ + k;
    // Clicks on slots past the last picture are ignored.
    if (!timing_.contains(p))
        return;
    if (button == Qt::LeftButton) {
        // A left click takes the playing moment for this picture. An empty label leaves the slot
        // as it was.
        const QString label = playback_.takePictureTime(p, shown_[k]);
        if (label.isEmpty())
            return;
        slotTimes[k]->setText(label);
        // A click a little before or after the beat was meant for the beat.
        const PictureTimeRecord& record = timing_.at(p);
        // Snapping needs both the check box and a beat source; otherwise snapClick gets no beat
        // times.
        const SongBeats* beats =
            snapToBeats() && beatsOfSong ? beatsOfSong(record.songIndex) : nullptr;
        const double onBeat =
            BeatPlacement::snapClick(record.time, beats ? &beats->times : nullptr);
        // A moved time is written back through place, and drawLabel redraws the label and beats.
        // An unmoved one keeps the label from takePictureTime and redraws only the beats.
        if (onBeat != record.time) {
            timing_.place(p, record.songIndex, onBeat);
            drawLabel(k);
        } else {
            drawBeats(k);
        }
    } else if (button == Qt::RightButton) {
        // A right click asks playback to seek to this picture, continuing the music from there.
        playback_.seekToPicture(p);
    }
}

void PictureStripPanel::nudge(int k, bool later)
{
    // The label is redrawn only when PictureTiming reports that the nudge changed the time, so a
    // refused nudge leaves the slot untouched.
    if (timing_.nudge(stripFirst_ + k, later))
        drawLabel(k);
}
