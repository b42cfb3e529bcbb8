/*
 * Builds the play list's controls on the canvas at twip positions and attaches hover help to each.
 * It places three buttons in the top row, then Save, Music, Clear and the "Insertion Options"
 * frame of three radio buttons lower down. It also builds the strip's pop-up menu. The lower
 * controls start hidden, and showPlaylistControls brings them up with Copy Over chosen.
 * insertionOption and musicButtonRed read their answers back from the widgets themselves, so the
 * panel keeps no state of its own besides the widget pointers.
 */
#include "PlaylistPanel.h"

#include "common/Twips.h"
#include "widgets/CaptionFit.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"
#include "widgets/SolidButton.h"

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace
{

// Font size is capped at 8 points; a smaller face is kept. For example, 9 becomes 8 and 7.5 stays
// 7.5.
QPushButton* makeButton(QWidget* canvas, const char* name, const QString& caption,
                        const QRectF& twips)
{
    auto* button = DesignedButton::make(canvas, QString::fromLatin1(name), caption, twips);
    // A click leaves the keyboard where it was (on the file list, which moves the preview); the
    // Tab key still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    // The designed buttons are small: a smaller face keeps their captions whole.
    QFont font = button->font();
    font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
    button->setFont(font);
    return button;
}

// Parented to the frame, so the option moves and hides with it.
QRadioButton* makeOption(QGroupBox* frame, const char* name, const QString& caption)
{
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(QString::fromLatin1(name));
    return option;
}

QAction* makeItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

PlaylistPanel::PlaylistPanel(QWidget* canvas, HoverHelp& bubble) : QObject(canvas)
{
    makePlaylistButton = makeButton(canvas, "MakeList", tr("Make Playlist"), {50, 15, 825, 405});
    viewPlaylistButton =
        makeButton(canvas, "ViewPlayList", tr("View  Playlist"), {875, 15, 810, 405});
    editPlaylistButton =
        makeButton(canvas, "EditPlaylist", tr("Edit Playlist"), {1685, 15, 810, 405});
    savePlaylistButton = makeButton(canvas, "SavePlayList", tr("Save"), {3600, 4350, 855, 495});
    musicButton = makeButton(canvas, "Advanced", tr("Music"), {4440, 4350, 975, 495});
    clearButton = makeButton(canvas, "Clear", tr("Clear PlayList"), {5400, 4350, 975, 495});

    // The frame gets the same 8-point cap as the buttons, and its radio buttons take the smaller
    // font from it.
    insertionOptions = new QGroupBox(tr("Insertion Options"), canvas);
    insertionOptions->setObjectName(QStringLiteral("Frame1"));
    insertionOptions->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
    QFont small = insertionOptions->font();
    small.setPointSizeF(std::min(small.pointSizeF(), 8.0));
    insertionOptions->setFont(small);
    Twips::place(insertionOptions, {6420, 4320, 2900, 560});
    insertOption = makeOption(insertionOptions, "Insert", tr("Insert"));
    copyOverOption = makeOption(insertionOptions, "CopyOver", tr("Copy Over"));
    swapOption = makeOption(insertionOptions, "Swap", tr("Swap"));
    // Vertical centre of the 560-twip frame less 50: 280 - 50 = 230 twips from the frame's top.
    const double optionTop = 560 / 2.0 - 50;
    Twips::place(insertOption, {50, optionTop, 850, 250});
    // Copy Over starts a third of the way across less 100: 966.7 - 100 ≈ 866.7 twips.
    Twips::place(copyOverOption, {2900 / 3.0 - 100, optionTop, 1040, 250});
    // Swap is placed after Copy Over, as read back by Twips::rectOf: 966.7 + 866.7 + 80 ≈ 1913.3
    // twips.
    Twips::place(swapOption,
                 {2900 / 3.0 + Twips::rectOf(copyOverOption).left() + 80, optionTop, 800, 250});
    // Copy Over is the default choice, and showPlaylistControls checks it again each time it runs.
    copyOverOption->setChecked(true);
    for (QRadioButton* option : {insertOption, copyOverOption, swapOption})
        CaptionFit::lightOnDark(option);

    // Save, Music, Clear and the options frame stay off screen until Make Playlist calls
    // showPlaylistControls.
    for (QWidget* hidden :
         {static_cast<QWidget*>(savePlaylistButton), static_cast<QWidget*>(musicButton),
          static_cast<QWidget*>(clearButton), static_cast<QWidget*>(insertionOptions)})
        hidden->hide();

    stripMenu = new QMenu(canvas);
    stripMenu->setObjectName(QStringLiteral("mnuFile2"));
    stripViewFullScreenAction = makeItem(stripMenu, "ViewFullScreen", tr("&View Full Screen"));
    addMusicAction = makeItem(stripMenu, "AdvancedAddMusic", tr("&Advanced / Add Music"));
    stripMenu->addSeparator();
    deleteFromPlaylistAction =
        makeItem(stripMenu, "DeleteFromPlayList", tr("&Delete From PlayList"));
    fileInfoAction = makeItem(stripMenu, "FileInfo", tr("&File Info"));
    // Qt does not trigger a disabled action, so Ctrl+O does nothing here while the item stays
    // disabled.
    fileInfoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    fileInfoAction->setEnabled(false); // it has never done anything; it does not pretend to

    const QString none;
    bubble.attach(makePlaylistButton,
                  HoverHelp::Lines{tr("Click to make a new play list"), none, none});
    bubble.attach(viewPlaylistButton,
                  HoverHelp::Lines{tr("Click to view saved playlist"), none, none});
    bubble.attach(editPlaylistButton,
                  HoverHelp::Lines{tr("Click to edit a saved PlayList"), none, none});
    bubble.attach(savePlaylistButton,
                  HoverHelp::Lines{tr("Click to Save current playlist"), none, none});
    bubble.attach(musicButton,
                  HoverHelp::Lines{tr("Click to edit current playlist in advanced mode (highly "
                                      "recommended!!)"),
                                   none, none});
    bubble.attach(clearButton, HoverHelp::Lines{tr("Click to clear current playlist"), none, none});
    bubble.attach(insertOption,
                  HoverHelp::Lines{tr("Will drop image into location"),
                                   tr("pushing images after it forwards"), std::nullopt});
    bubble.attach(copyOverOption,
                  HoverHelp::Lines{tr("This will replace the current"),
                                   tr("picture with the image selected"), std::nullopt});
    bubble.attach(swapOption, HoverHelp::Lines{tr("This will interchange the position"),
                                               tr("of the selected image with the "),
                                               tr("final selected image.")});
}

// Copy Over is the fallback: it is returned when neither Insert nor Swap is checked, even if no
// option is checked at all.
InsertionOption PlaylistPanel::insertionOption() const
{
    if (insertOption->isChecked())
        return InsertionOption::Insert;
    if (swapOption->isChecked())
        return InsertionOption::Swap;
    return InsertionOption::CopyOver;
}

void PlaylistPanel::showPlaylistControls()
{
    insertionOptions->show();
    copyOverOption->setChecked(true);
    savePlaylistButton->show();
    clearButton->show();
    musicButton->show();
}

void PlaylistPanel::setMusicButtonRed(bool red)
{
    if (red)
        SolidButton::paint(musicButton, QColor(0xff, 0, 0));
    else
        SolidButton::clear(musicButton);
}

// The state is read back from the button itself: any non-empty style sheet counts as red.
bool PlaylistPanel::musicButtonRed() const
{
    return !musicButton->styleSheet().isEmpty();
}

// The place sits directly to the right of Edit Playlist, with Make Playlist's top and size. With
// the rectangles placed above, 1685 + 810 gives {2495, 15, 825, 405}.
QRectF PlaylistPanel::makeThumbnailsPlace() const
{
    const QRectF edit = Twips::rectOf(editPlaylistButton);
    const QRectF make = Twips::rectOf(makePlaylistButton);
    return QRectF(edit.left() + edit.width(), make.top(), make.width(), make.height());
}
