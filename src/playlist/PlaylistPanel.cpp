#include "PlaylistPanel.h"

#include "common/Twips.h"
#include "widgets/BubbleHelp.h"
#include "widgets/CaptionFit.h"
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

QPushButton* makeButton(QWidget* canvas, const char* name, const QString& caption,
                        const QRectF& twips)
{
    auto* button = new QPushButton(caption, canvas);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    // The designed buttons are small: a smaller face keeps their captions whole.
    QFont font = button->font();
    font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
    button->setFont(font);
    Twips::place(button, twips);
    return button;
}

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

PlaylistPanel::PlaylistPanel(QWidget* canvas, BubbleHelp& bubble) : QObject(canvas)
{
    MakeList = makeButton(canvas, "MakeList", tr("Make Playlist"), {50, 15, 825, 405});
    ViewPlayList = makeButton(canvas, "ViewPlayList", tr("View  Playlist"), {875, 15, 810, 405});
    EditPlaylist = makeButton(canvas, "EditPlaylist", tr("Edit Playlist"), {1685, 15, 810, 405});
    SavePlayList = makeButton(canvas, "SavePlayList", tr("Save"), {3600, 4350, 855, 495});
    Advanced = makeButton(canvas, "Advanced", tr("Music"), {4440, 4350, 975, 495});
    Clear = makeButton(canvas, "Clear", tr("Clear PlayList"), {5400, 4350, 975, 495});

    Frame1 = new QGroupBox(tr("Insertion Options"), canvas);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
    QFont small = Frame1->font();
    small.setPointSizeF(std::min(small.pointSizeF(), 8.0));
    Frame1->setFont(small);
    Twips::place(Frame1, {6420, 4320, 2900, 560});
    Insert = makeOption(Frame1, "Insert", tr("Insert"));
    CopyOver = makeOption(Frame1, "CopyOver", tr("Copy Over"));
    Swap = makeOption(Frame1, "Swap", tr("Swap"));
    const double optionTop = 560 / 2.0 - 50;
    Twips::place(Insert, {50, optionTop, 850, 250});
    Twips::place(CopyOver, {2900 / 3.0 - 100, optionTop, 1040, 250});
    Twips::place(Swap, {2900 / 3.0 + Twips::rectOf(CopyOver).left() + 80, optionTop, 800, 250});
    CopyOver->setChecked(true);
    for (QRadioButton* option : {Insert, CopyOver, Swap})
        CaptionFit::lightOnDark(option);

    for (QWidget* hidden : {static_cast<QWidget*>(SavePlayList), static_cast<QWidget*>(Advanced),
                            static_cast<QWidget*>(Clear), static_cast<QWidget*>(Frame1)})
        hidden->hide();

    mnuFile2 = new QMenu(canvas);
    mnuFile2->setObjectName(QStringLiteral("mnuFile2"));
    ViewFullScreen = makeItem(mnuFile2, "ViewFullScreen", tr("&View Full Screen"));
    AdvancedAddMusic = makeItem(mnuFile2, "AdvancedAddMusic", tr("&Advanced / Add Music"));
    mnuFile2->addSeparator();
    DeleteFromPlayList = makeItem(mnuFile2, "DeleteFromPlayList", tr("&Delete From PlayList"));
    FileInfo = makeItem(mnuFile2, "FileInfo", tr("&File Info"));
    FileInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileInfo->setEnabled(false); // it has never done anything; it does not pretend to

    const QString none;
    bubble.attach(MakeList, BubbleText{tr("Click to make a new play list"), none, none});
    bubble.attach(ViewPlayList, BubbleText{tr("Click to view saved playlist"), none, none});
    bubble.attach(EditPlaylist, BubbleText{tr("Click to edit a saved PlayList"), none, none});
    bubble.attach(SavePlayList, BubbleText{tr("Click to Save current playlist"), none, none});
    bubble.attach(Advanced, BubbleText{tr("Click to edit current playlist in advanced mode (highly "
                                          "recommended!!)"),
                                       none, none});
    bubble.attach(Clear, BubbleText{tr("Click to clear current playlist"), none, none});
    bubble.attach(Insert, BubbleText{tr("Will drop image into location"),
                                     tr("pushing images after it forwards"), std::nullopt});
    bubble.attach(CopyOver, BubbleText{tr("This will replace the current"),
                                       tr("picture with the image selected"), std::nullopt});
    bubble.attach(Swap,
                  BubbleText{tr("This will interchange the position"),
                             tr("of the selected image with the "), tr("final selected image.")});
}

InsertionOption PlaylistPanel::insertionOption() const
{
    if (Insert->isChecked())
        return InsertionOption::Insert;
    if (Swap->isChecked())
        return InsertionOption::Swap;
    return InsertionOption::CopyOver;
}

void PlaylistPanel::showPlaylistControls()
{
    Frame1->show();
    CopyOver->setChecked(true);
    SavePlayList->show();
    Clear->show();
    Advanced->show();
}

void PlaylistPanel::setMusicButtonRed(bool red)
{
    if (red)
        SolidButton::paint(Advanced, QColor(0xff, 0, 0));
    else
        SolidButton::clear(Advanced);
}

bool PlaylistPanel::musicButtonRed() const
{
    return !Advanced->styleSheet().isEmpty();
}

QRectF PlaylistPanel::makeThumbnailsPlace() const
{
    const QRectF edit = Twips::rectOf(EditPlaylist);
    const QRectF make = Twips::rectOf(MakeList);
    return QRectF(edit.left() + edit.width(), make.top(), make.width(), make.height());
}
