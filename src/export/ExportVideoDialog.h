#pragma once

#include "export/ExportSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;

// Export Video: the show's look in the video (orientation style, picture size, transition,
// motion, pace), the video's size, frame rate and quality with the file size they come to, and
// the file it goes to.
class ExportVideoDialog : public QDialog
{
    Q_OBJECT
public:
    // Roughly how long the show lasts with these settings, in seconds; 0 when unknown.
    using ShowLength = std::function<double(const ExportSettings&)>;

    // Starts from the show's look, the last video choices and a file name; withSound: the show
    // has music.
    ExportVideoDialog(const ExportSettings& initial, QWidget* parent,
                      ShowLength showLength = nullptr, bool withSound = false);

    ExportSettings settings() const;
    // The file size the dialog shows for its settings.
    QString estimateText() const;

    void accept() override;

private:
    void addLook(QFormLayout* form);
    void addVideo(QFormLayout* form);
    void browse();
    void showPresetOfSize();
    void updateEstimate();

    ExportSettings initial_;
    ShowLength showLength_;
    bool withSound_ = false;
    QSpinBox* style_ = nullptr;
    QComboBox* size_ = nullptr;
    QCheckBox* newPictures_ = nullptr;
    QComboBox* transition_ = nullptr;
    QDoubleSpinBox* transitionSeconds_ = nullptr;
    QCheckBox* motion_ = nullptr;
    QDoubleSpinBox* pace_ = nullptr;
    QComboBox* preset_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QComboBox* fps_ = nullptr;
    QComboBox* quality_ = nullptr;
    QLabel* estimate_ = nullptr;
    QLineEdit* output_ = nullptr;
};
