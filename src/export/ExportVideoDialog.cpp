#include "ExportVideoDialog.h"

#include "common/UserMessage.h"
#include "common/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace
{

// The size options in the order the orientation dialog shows them.
struct SizeChoice {
    const char* text;
    StageGeometry::Size option;
};
constexpr SizeChoice SizeChoices[] = {
    {"Fit To Orientation Style", StageGeometry::Size::FitToOrientationStyle},
    {"Best Fit", StageGeometry::Size::BestFit},
    {"Full Size Centered", StageGeometry::Size::FullSizeCentered}};

QSpinBox* numberBox(QWidget* parent, const char* name, int low, int high, int value, int step = 1)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

} // namespace

ExportVideoDialog::ExportVideoDialog(const ExportSettings& initial, QWidget* parent)
    : QDialog(parent), initial_(initial)
{
    setObjectName(QStringLiteral("ExportVideoDialog"));
    setWindowTitle(QStringLiteral("Export Video"));
    auto* form = new QFormLayout(this);

    style_ = numberBox(this, "ExportStyle", StageGeometry::OneBox, StageGeometry::LastStyle,
                       initial.look.style);
    form->addRow(QStringLiteral("Orientation style:"), style_);
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("ExportSize"));
    for (const SizeChoice& choice : SizeChoices) {
        size_->addItem(QString::fromLatin1(choice.text), int(choice.option));
        if (choice.option == initial.look.size)
            size_->setCurrentIndex(size_->count() - 1);
    }
    form->addRow(QStringLiteral("Picture size:"), size_);
    newPictures_ = new QCheckBox(QStringLiteral("Show new pictures on every transition."), this);
    newPictures_->setObjectName(QStringLiteral("ExportNewPictures"));
    newPictures_->setChecked(initial.look.newPictures);
    form->addRow(QString(), newPictures_);
    // Full Size Centered goes with style 1 only, as in the orientation dialog.
    const auto keepRule = [this](bool styleChanged) {
        const bool fullSize =
            size_->currentData().toInt() == int(StageGeometry::Size::FullSizeCentered);
        if (fullSize && style_->value() != StageGeometry::OneBox) {
            if (styleChanged)
                size_->setCurrentIndex(0);
            else
                style_->setValue(StageGeometry::OneBox);
        }
    };
    connect(style_, &QSpinBox::valueChanged, this, [keepRule] { keepRule(true); });
    connect(size_, &QComboBox::currentIndexChanged, this, [keepRule] { keepRule(false); });

    width_ = numberBox(this, "ExportWidth", 16, 7680, initial.width, 2);
    height_ = numberBox(this, "ExportHeight", 16, 7680, initial.height, 2);
    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    size->addWidget(new QLabel(QStringLiteral("x"), this));
    size->addWidget(height_);
    size->addWidget(new QLabel(QStringLiteral("pixels"), this));
    form->addRow(QStringLiteral("Video size:"), size);
    fps_ = numberBox(this, "ExportFps", 1, 120, initial.fps);
    form->addRow(QStringLiteral("Frames a second:"), fps_);

    output_ = new QLineEdit(initial.outputPath, this);
    output_->setObjectName(QStringLiteral("ExportOutput"));
    output_->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(QStringLiteral("ExportBrowse"));
    connect(browse, &QPushButton::clicked, this, &ExportVideoDialog::browse);
    auto* file = new QHBoxLayout;
    file->addWidget(output_);
    file->addWidget(browse);
    form->addRow(QStringLiteral("Save as:"), file);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ExportStart"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportVideoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportVideoDialog::reject);
    form->addRow(buttons);
    WindowPlacement::centreOver(this, parent);
}

ExportSettings ExportVideoDialog::settings() const
{
    ExportSettings settings = initial_;
    settings.takeStyleAndSize(style_->value(), size_->currentData().toInt());
    settings.look.newPictures = newPictures_->isChecked();
    settings.width = width_->value();
    settings.height = height_->value();
    settings.fps = fps_->value();
    settings.outputPath = output_->text().trimmed();
    return settings;
}

void ExportVideoDialog::accept()
{
    const ExportSettings chosen = settings();
    if (const QString problem = chosen.problem(); !problem.isEmpty()) {
        UserMessage::error(this, problem);
        return;
    }
    if (QFileInfo::exists(chosen.outputPath) &&
        !UserMessage::askYesNo(
            this,
            QStringLiteral("%1 exists. Replace it?").arg(QFileInfo(chosen.outputPath).fileName())))
        return;
    QDialog::accept();
}

void ExportVideoDialog::browse()
{
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Video"), output_->text(), QStringLiteral("Videos (*.mp4)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        output_->setText(chosen.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive)
                             ? chosen
                             : chosen + QStringLiteral(".mp4"));
}
