#pragma once

#include "export/ExportSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// Export Video: the orientation style and picture size of the video, its size and frame rate,
// and the file it goes to.
class ExportVideoDialog : public QDialog
{
    Q_OBJECT
public:
    // Starts from the viewer's own choice (style, size option, transition) and a file name.
    ExportVideoDialog(const ExportSettings& initial, QWidget* parent);

    ExportSettings settings() const;

    void accept() override;

private:
    void browse();

    ExportSettings initial_;
    QSpinBox* style_ = nullptr;
    QComboBox* size_ = nullptr;
    QCheckBox* newPictures_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* fps_ = nullptr;
    QLineEdit* output_ = nullptr;
};
