#pragma once

#include "finder/SearchWords.h"

#include <QWidget>
#include <vector>

class DriveList;
class FolderList;
class MusicFinderLink;
class MusicSearch;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

// The music finder window "Music Find": a search page (the search text and its history, how to
// match, the folders to search) and a results page (the music files found, the editor's songs and
// the commands that add found files to the editor). Opened modeless by the music editor.
class MusicFinderWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MusicFinderWindow(MusicFinderLink& editor, QWidget* parent = nullptr);
    ~MusicFinderWindow() override;

    // Shows the window on its search page, freshly loaded; a window already open is raised.
    void showFinder();

    void saveFolderList();
    MatchOption matchOption() const;
    MusicSearch& search() const { return *search_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildCommonControls();
    void buildSearchPage();
    void buildResultsPage();
    void showResultsPage(bool results);
    void loadLists();

    void searchNow();
    void addFolder();
    void addToPlaylist(bool selectedOnly);
    void newSearch();
    void showFound(const QStringList& paths);
    void updateCount();

    MusicFinderLink& editor_;
    // The two pages share the window's surface: each is the set of controls shown with it.
    std::vector<QWidget*> searchPage_;
    std::vector<QWidget*> resultsPage_;
    MusicSearch* search_ = nullptr;
    bool searchStopped_ = false;

    QLabel* pageTitle_ = nullptr;
    QLabel* foldersTitle_ = nullptr;
    QPushButton* exit_ = nullptr;

    QComboBox* searchString_ = nullptr;
    QButtonGroup* options_ = nullptr;
    DriveList* driveChooser_ = nullptr;
    FolderList* folderChooser_ = nullptr;
    QListWidget* folderList_ = nullptr;
    QCheckBox* subFoldersCheck_ = nullptr;
    QCheckBox* saveFolders_ = nullptr;
    QMenu* rightClickOptions_ = nullptr;

    QListWidget* searchResults_ = nullptr;
    QListWidget* songList_ = nullptr;
    QLabel* searchCount_ = nullptr;
    QPushButton* stopSearch_ = nullptr;
};
