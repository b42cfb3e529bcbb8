/*
 * A fixed-size window that finds music files by name and hands them to the play-list editor that
 * opened it. It holds two pages built once and switched by showing or hiding their widget lists: a
 * search page where the text, the match option and the folders are chosen, and a results page with
 * the matches and the editor's songs. The search runs in MusicSearch, whose found and finished
 * signals feed the results list and the count. The search history and folder list are read from
 * FinderStore on each new search and written back when a search starts and when the window closes.
 */
#include "MusicFinderWindow.h"

#include "common/Twips.h"
#include "common/UserMessage.h"
#include "common/WindowPlacement.h"
#include "finder/FinderStore.h"
#include "finder/FolderEntry.h"
#include "finder/MusicFinderLink.h"
#include "finder/MusicSearch.h"
#include "finder/WideList.h"
#include "widgets/CaptionFit.h"
#include "widgets/DriveList.h"
#include "widgets/FolderList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// The client area; the controls reach 8775 twips across and 5850 down.
constexpr double ClientWidth = 8790;
constexpr double ClientHeight = 5895;

// Sets the object name and hands the widget back, so it can be created, named and stored in one
// expression.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A bold caption at the given point size; red turns its text red by style sheet.
QLabel* boldLabel(QWidget* parent, const char* name, const QString& text, double points, bool red)
{
    auto* label = named(new QLabel(text, parent), name);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    if (red)
        label->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    return label;
}

QPushButton* colouredButton(QWidget* parent, const char* name, const QString& text,
                            const char* colour)
{
    auto* button = named(new QPushButton(text, parent), name);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colour)));
    return button;
}

// The rows' texts in row order: every row, or only the selected ones when selectedOnly is set.
QStringList linesOf(const QListWidget* list, bool selectedOnly)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (!selectedOnly || item->isSelected())
            lines.append(item->text());
    }
    return lines;
}

} // namespace

// The pages are built before the search signals are connected and the captions fitted, so that
// every widget exists by then; the window opens on the search page.
MusicFinderWindow::MusicFinderWindow(MusicFinderLink& editor, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      editor_(editor), search_(new MusicSearch(this))
{
    setObjectName(QStringLiteral("Find"));
    setWindowTitle(QStringLiteral("Music Find"));
    setFixedSize(Twips::toPixels(ClientWidth), Twips::toPixels(ClientHeight));
    buildCommonControls();
    buildSearchPage();
    buildResultsPage();
    showResultsPage(false);

    connect(search_, &MusicSearch::found, this, &MusicFinderWindow::showFound);
    // finished tells whether the walk was stopped, which updateCount then shows as "Stopped:"
    // rather than a plain count.
    connect(search_, &MusicSearch::finished, this, [this](bool stopped) {
        searchStopped_ = stopped;
        updateCount();
    });
    CaptionFit::fitAll(this);
}

MusicFinderWindow::~MusicFinderWindow() = default;

// The title, the Exit button and the folders caption are shared by both pages; showResultsPage
// changes the two captions' texts and never hides them.
void MusicFinderWindow::buildCommonControls()
{
    pageTitle_ = boldLabel(this, "Label1", QStringLiteral("Search For:"), 13.5, true);
    Twips::place(pageTitle_, {0, 0, 2415, 375});
    exit_ = colouredButton(this, "Command4", QStringLiteral("Exit"), "rgb(255, 0, 0)");
    Twips::place(exit_, {7920, 0, 855, 495});
    connect(exit_, &QPushButton::clicked, this, [this] {
        hide();
        close();
    });
    foldersTitle_ =
        boldLabel(this, "Label4", QStringLiteral("Folder(s) To Be Searched"), 9.75, true);
    Twips::place(foldersTitle_, {6000, 2280, 2775, 495});
}

void MusicFinderWindow::buildSearchPage()
{
    // NoInsert keeps typed texts out of the drop-down: its items come only from the stored history
    // that loadLists reads.
    searchString_ = named(new QComboBox(this), "SearchString");
    searchString_->setEditable(true);
    searchString_->setInsertPolicy(QComboBox::NoInsert);
    // The history is offered, never filled in: the text searched is the text typed, in its own
    // case, unless the user picks a line of the history.
    searchString_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    searchString_->completer()->setCaseSensitivity(Qt::CaseSensitive);
    Twips::place(searchString_, {1800, 120, 4455, 315});
    connect(searchString_->lineEdit(), &QLineEdit::returnPressed, this,
            &MusicFinderWindow::searchNow);

    auto* searchButton =
        colouredButton(this, "SearchButton", QStringLiteral("Search Now"), "rgb(0, 192, 0)");
    Twips::place(searchButton, {6360, 0, 1575, 495});
    connect(searchButton, &QPushButton::clicked, this, &MusicFinderWindow::searchNow);

    auto* matchingLabel = boldLabel(this, "Label2", QStringLiteral("Matching:"), 12, false);
    Twips::place(matchingLabel, {0, 600, 1335, 495});
    // Each radio button's id is its MatchOption value, which matchOption reads back through
    // checkedId.
    options_ = new QButtonGroup(this);
    const struct {
        const char* name;
        const char* text;
        MatchOption option;
        QRectF place;
    } optionButtons[] = {
        {"AnyOfTheWords", "Any of the words", MatchOption::AnyOfTheWords, {1800, 720, 1815, 255}},
        {"AllOfTheWords", "All of the words", MatchOption::AllOfTheWords, {1800, 960, 1695, 495}},
        {"ExactMatch", "Exact Match", MatchOption::ExactMatch, {1800, 1440, 2655, 255}},
        {"Contains", "Contains", MatchOption::Contains, {1800, 1695, 1815, 465}},
    };
    // searchPage_ and resultsPage_ list the widgets each page shows; a widget added to a page must
    // be added to its list or it stays visible on both.
    searchPage_ = {searchString_, searchButton, matchingLabel};
    for (const auto& option : optionButtons) {
        auto* button = named(new QRadioButton(QLatin1String(option.text), this), option.name);
        Twips::place(button, option.place);
        options_->addButton(button, int(option.option));
        searchPage_.push_back(button);
    }
    // Starts on Contains; as the buttons are exclusive, one option is checked from here on.
    options_->button(int(MatchOption::Contains))->setChecked(true);

    auto* foldersLabel = boldLabel(this, "Label3", QStringLiteral("From What Folders:"), 12, false);
    foldersLabel->setWordWrap(true);
    Twips::place(foldersLabel, {0, 2040, 1335, 735});
    driveChooser_ = new DriveList(this);
    Twips::place(driveChooser_, {1440, 2280, 3375, 315});
    folderChooser_ = new FolderList(this);
    Twips::place(folderChooser_, {1440, 2640, 3375, 2790});
    folderChooser_->setPath(QDir::homePath());
    connect(driveChooser_, &DriveList::driveChosen, folderChooser_, &FolderList::setPath);

    auto* addButton =
        colouredButton(this, "AddButton", QStringLiteral("Add  ------->"), "rgb(0, 192, 0)");
    Twips::place(addButton, {4875, 3600, 1095, 615});
    connect(addButton, &QPushButton::clicked, this, &MusicFinderWindow::addFolder);

    folderList_ = named(new QListWidget(this), "FolderList");
    Twips::place(folderList_, {6000, 2640, 2775, 2790});
    rightClickOptions_ = named(new QMenu(this), "mnuRightClickOptions");
    QAction* remove = rightClickOptions_->addAction(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("mnuDelete"));
    // Only a selected current item is deleted, so a menu opened over a row that is not selected
    // removes nothing.
    connect(remove, &QAction::triggered, this, [this] {
        if (QListWidgetItem* item = folderList_->currentItem(); item && item->isSelected())
            delete item;
    });
    folderList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(folderList_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        rightClickOptions_->popup(folderList_->viewport()->mapToGlobal(at));
    });

    subFoldersCheck_ =
        named(new QCheckBox(QStringLiteral("Include Sub Folders"), this), "SubFoldersCheck");
    subFoldersCheck_->setChecked(true);
    Twips::place(subFoldersCheck_, {1440, 5520, 3375, 255});
    saveFolders_ =
        named(new QCheckBox(QStringLiteral("Save Folders when done"), this), "SaveFolders");
    saveFolders_->setChecked(true);
    Twips::place(saveFolders_, {6000, 5520, 2775, 255});

    searchPage_.insert(searchPage_.end(), {foldersLabel, driveChooser_, folderChooser_, addButton,
                                           folderList_, subFoldersCheck_, saveFolders_});
}

// The Stop button sits where the search page's Search Now button does; only one page is visible at
// a time.
void MusicFinderWindow::buildResultsPage()
{
    searchResults_ = named(new QListWidget(this), "SearchResults");
    searchResults_->setSelectionMode(QAbstractItemView::MultiSelection);
    searchResults_->setUniformItemSizes(true);
    Twips::place(searchResults_, {120, 720, 5175, 5130});
    songList_ = named(new QListWidget(this), "SongList");
    Twips::place(songList_, {5400, 2640, 3375, 3180});

    auto* addAll =
        named(new QPushButton(QStringLiteral("Add All To Playlist"), this), "AddToPlaylist");
    Twips::place(addAll, {5520, 720, 1695, 495});
    connect(addAll, &QPushButton::clicked, this, [this] { addToPlaylist(false); });
    auto* addSelected = named(new QPushButton(QStringLiteral("Add Selected To Playlist"), this),
                              "AddSelectedToPlaylist");
    Twips::place(addSelected, {5520, 1200, 1695, 495});
    connect(addSelected, &QPushButton::clicked, this, [this] { addToPlaylist(true); });
    auto* retry = named(new QPushButton(QStringLiteral("New Search"), this), "RetrySearch");
    Twips::place(retry, {5520, 1680, 1695, 495});
    connect(retry, &QPushButton::clicked, this, &MusicFinderWindow::newSearch);

    // A long walk shows how far it has got and can be stopped.
    searchCount_ = named(new QLabel(this), "SearchCount");
    Twips::place(searchCount_, {2520, 120, 3735, 375});
    stopSearch_ = named(new QPushButton(QStringLiteral("Stop"), this), "StopSearch");
    Twips::place(stopSearch_, {6360, 0, 1575, 495});
    // Stopping only signals the search; the finished signal brings the count's "Stopped:" text.
    connect(stopSearch_, &QPushButton::clicked, search_, &MusicSearch::stop);

    // The command captions are long for their buttons: a smaller face keeps them whole.
    for (QPushButton* button : {addAll, addSelected, retry}) {
        QFont font = button->font();
        font.setPointSizeF(QFontInfo(font).pointSizeF() * 0.72);
        button->setFont(font);
    }
    resultsPage_ = {searchResults_, songList_,    addAll,     addSelected,
                    retry,          searchCount_, stopSearch_};
}

// Switching to results refills the song list from the editor and refreshes the count, so both show
// the present state.
void MusicFinderWindow::showResultsPage(bool results)
{
    for (QWidget* widget : searchPage_)
        widget->setVisible(!results);
    for (QWidget* widget : resultsPage_)
        widget->setVisible(results);
    pageTitle_->setText(results ? QStringLiteral("Search Results:")
                                : QStringLiteral("Search For:"));
    foldersTitle_->setText(results ? QStringLiteral("Current Playlist:")
                                   : QStringLiteral("Folder(s) To Be Searched"));
    if (results) {
        songList_->clear();
        songList_->addItems(editor_.songFileNames());
        updateCount();
    }
}

// Reloads the history newest first and the stored folders, replacing what the lists held.
void MusicFinderWindow::loadLists()
{
    driveChooser_->showDriveOf(folderChooser_->path());
    searchString_->clear();
    searchString_->addItems(FinderStore::readHistory());
    // Clears the edit text so the box opens empty instead of showing the first history line.
    searchString_->setEditText(QString());
    folderList_->clear();
    folderList_->addItems(FinderStore::readFolderList());
}

// A visible window is only brought forward, keeping its search; otherwise the options are reset
// and newSearch clears the last search before the window is centred over its parent.
void MusicFinderWindow::showFinder()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // Each opening starts as the window was designed: "Contains", both boxes ticked.
    options_->button(int(MatchOption::Contains))->setChecked(true);
    subFoldersCheck_->setChecked(true);
    saveFolders_->setChecked(true);
    newSearch();
    WindowPlacement::centreOver(this, parentWidget());
    show();
    raise();
    activateWindow();
}

// Valid because every button id is a MatchOption value and one button is always checked.
MatchOption MusicFinderWindow::matchOption() const
{
    return MatchOption(options_->checkedId());
}

// Writes the folder list only when its box is ticked; FinderStore leaves the file unchanged for an
// empty list, so removing every folder does not clear the saved one.
void MusicFinderWindow::saveFolderList()
{
    if (!saveFolders_->isChecked())
        return;
    QString error;
    if (!FinderStore::saveFolderList(linesOf(folderList_, false), &error))
        UserMessage::error(this, UserMessage::failureText(QStringLiteral("save the folder list"),
                                                          FinderStore::folderFile(), error));
}

void MusicFinderWindow::searchNow()
{
    // The folders are saved before the empty-list check, so they are kept even when the search
    // does not run.
    saveFolderList();
    if (folderList_->count() == 0) {
        UserMessage::info(this, QStringLiteral("Please Add ---> Directories To Search"),
                          QStringLiteral("No Directories"));
        return;
    }
    // The text is taken as shown, in its own case, before SearchWords splits it by the match
    // option.
    const QString text = searchString_->currentText();
    const SearchWords words = SearchWords::fromText(text, matchOption());
    searchResults_->clear();
    // Cleared so a new search does not show "Stopped:" left from an earlier stopped one.
    searchStopped_ = false;
    // Words that come to nothing start no search, yet the text still goes into the history and the
    // results page still opens, with a count of zero.
    if (!words.isEmpty())
        search_->start(linesOf(folderList_, false), words);
    QString error;
    if (!FinderStore::addSearchHistory(text, &error))
        UserMessage::error(this, UserMessage::failureText(QStringLiteral("save the search"),
                                                          FinderStore::historyFile(), error));
    showResultsPage(true);
}

// Takes the folder highlighted in the chooser, from its UserRole data, or the chooser's own folder
// when none is; the same folder may be added more than once.
void MusicFinderWindow::addFolder()
{
    const QListWidgetItem* highlighted = folderChooser_->currentItem();
    const QString folder =
        highlighted ? highlighted->data(Qt::UserRole).toString() : folderChooser_->path();
    if (folder.isEmpty())
        return;
    // Ticking Include Sub Folders appends the sub-folder marker to the listed path.
    folderList_->addItem(FolderEntry{folder, subFoldersCheck_->isChecked()}.text());
}

// The editor may refuse files it cannot read, so the number added is measured from its song list
// before and after: 5 paths with 10 songs before and 13 after report 2 skipped.
void MusicFinderWindow::addToPlaylist(bool selectedOnly)
{
    const QStringList paths = linesOf(searchResults_, selectedOnly);
    const qsizetype before = editor_.songFileNames().size();
    for (const QString& path : paths)
        editor_.addFoundSong(path);
    // The list shows what the editor really holds: a file it could not read is not there.
    const QStringList songs = editor_.songFileNames();
    songList_->clear();
    songList_->addItems(songs);
    const qsizetype skipped = paths.size() - (songs.size() - before);
    // The skipped count replaces the count text until the next updateCount writes over it.
    if (skipped > 0)
        searchCount_->setText(QStringLiteral("%1 file(s) could not be read").arg(skipped));
}

// Stops any running walk first, so no late matches land in the cleared results list.
void MusicFinderWindow::newSearch()
{
    search_->stop();
    searchResults_->clear();
    // The folder list is cleared and refilled from the stored file by loadLists, dropping folders
    // added but not saved.
    folderList_->clear();
    showResultsPage(false);
    loadLists();
}

// Adds each batch of matches through WideList, then refreshes the count.
void MusicFinderWindow::showFound(const QStringList& paths)
{
    for (const QString& path : paths)
        WideList::addItem(path, searchResults_, this);
    updateCount();
}

// The prefix shows whether the walk is still running or was stopped; Stop is shown only while it
// runs and the results list is not hidden, i.e. on the results page.
void MusicFinderWindow::updateCount()
{
    const int found = searchResults_->count();
    QString text = QStringLiteral("%1 found").arg(found);
    if (search_->isRunning())
        text = QStringLiteral("Searching... ") + text;
    else if (searchStopped_)
        text = QStringLiteral("Stopped: ") + text;
    searchCount_->setText(text);
    stopSearch_->setVisible(search_->isRunning() && !searchResults_->isHidden());
}

// The walk is stopped and the folders saved before the close goes through, and the editor takes
// the focus back last.
void MusicFinderWindow::closeEvent(QCloseEvent* event)
{
    search_->stop();
    saveFolderList();
    QWidget::closeEvent(event);
    editor_.takeFocusBack();
}
