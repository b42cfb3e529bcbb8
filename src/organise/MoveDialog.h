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
class MoveDialog : public QDialog
{
    Q_OBJECT
public:
    // The captions of MoveLabel, which also select what is moved.
    static inline const QString MoveFilesCaption = QStringLiteral("Move Selected Files To Where ?");
    static inline const QString MoveFileCaption = QStringLiteral("Move Selected File To Where ?");
    static inline const QString MoveFolderCaption =
        QStringLiteral("Move Selected Folder To Where?");

    explicit MoveDialog(QWidget* parent = nullptr);

    // Opens at folder unless "Keep Final Location" is checked.
    void open(const QString& caption, const QString& folder);
    QString folder() const;

    QLabel* moveLabel() const { return moveLabel_; }
    FolderList* folderList() const { return folderList_; }
    FileList* fileList() const { return fileList_; }
    QCheckBox* keepFinalLocationCheck() const { return keepFinalLocationCheck_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* doneButton() const { return done_; }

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
    DriveList* driveList_ = nullptr;
    FolderList* folderList_ = nullptr;
    FileList* fileList_ = nullptr;
    QCheckBox* keepFinalLocationCheck_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
};
