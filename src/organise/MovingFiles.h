#pragma once

#include <QDialog>

class DriveList;
class FileList;
class FolderList;
class QCheckBox;
class QLabel;
class QPushButton;

// The move dialog: the user picks the destination folder (drive, folder and file lists), may
// create or rename a folder there, and accepts or cancels. Not modal: Done / Accept only hides
// it, so its folder and "Keep Final Location" last until Cancel / Exit discards it.
class MovingFiles : public QDialog
{
    Q_OBJECT
public:
    // The captions of MoveLabel, which also select what is moved.
    static inline const QString MoveFilesCaption = QStringLiteral("Move Selected Files To Where ?");
    static inline const QString MoveFileCaption = QStringLiteral("Move Selected File To Where ?");
    static inline const QString MoveFolderCaption =
        QStringLiteral("Move Selected Folder To Where?");

    explicit MovingFiles(QWidget* parent = nullptr);

    // Opens at folder unless "Keep Final Location" is checked.
    void open(const QString& caption, const QString& folder);
    QString folder() const;
    bool keepFinalLocation() const;

    QLabel* MoveLabel() const { return moveLabel_; }
    DriveList* Drive1() const { return drive1_; }
    FolderList* Dir1() const { return dir1_; }
    FileList* File1() const { return file1_; }
    QCheckBox* Check1() const { return check1_; }
    QPushButton* CreateDirectory() const { return create_; }
    QPushButton* RenameDirectory() const { return rename_; }
    QPushButton* CancelExit() const { return cancel_; }
    QPushButton* DoneAccept() const { return done_; }

    void createDirectory();
    void renameDirectory();

signals:
    void doneAccepted();
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void driveChosen(const QString& root);

    QLabel* moveLabel_ = nullptr;
    DriveList* drive1_ = nullptr;
    FolderList* dir1_ = nullptr;
    FileList* file1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
};
