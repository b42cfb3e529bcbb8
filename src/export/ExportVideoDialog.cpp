/*
 * Builds the Export Video dialog from a starting ExportSettings: the constructor lays out the look
 * rows, then the video rows, then the output file and the buttons. Every choice except the file
 * name is wired to updateEstimate, which rebuilds settings() from the controls and writes the
 * file-size label. settings() copies initial_ and overwrites each field from its control, so
 * fields without a control, such as playlistPath, pass through unchanged. Two rules tie controls
 * together: Full Size Centered only with style 1, and the preset box follows the typed size.
 * accept() keeps the dialog open until problem() is empty and an existing file may be replaced.
 */
#include "ExportVideoDialog.h"

#include "common/UserMessage.h"
#include "common/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace
{

// The size options in the order the orientation dialog shows them.
struct SizeChoice {
    const char* text;
    StageGeometry::Size option;
};
// The item order here is the combo box order; index 0, Fit To Orientation Style, is where keepRule
// falls back to.
constexpr SizeChoice SizeChoices[] = {
    {"Fit To Orientation Style", StageGeometry::Size::FitToOrientationStyle},
    {"Best Fit", StageGeometry::Size::BestFit},
    {"Full Size Centered", StageGeometry::Size::FullSizeCentered}};

// Each transition goes into its item as an int and is cast back to ShowLook::Transition in
// settings().
struct TransitionChoice {
    const char* text;
    ShowLook::Transition transition;
};
constexpr TransitionChoice TransitionChoices[] = {
    {"None", ShowLook::Transition::None},
    {"Dissolve", ShowLook::Transition::Dissolve},
    {"Fade through black", ShowLook::Transition::FadeThroughBlack},
    {"Push", ShowLook::Transition::Push}};

// The range is set before the value, so a starting value outside it is clamped: a width of 8000
// shows as 7680.
QSpinBox* numberBox(QWidget* parent, const char* name, int low, int high, int value, int step = 1)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

// Two decimals with steps of 0.1 s; as with numberBox, the starting value is clamped into the
// range.
QDoubleSpinBox* secondsBox(QWidget* parent, const char* name, double low, double high, double value)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setRange(low, high);
    box->setSingleStep(0.1);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" s"));
    return box;
}

QComboBox* choiceBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Adds an item and makes it current when it is the one chosen.
void addItem(QComboBox* box, const QString& text, const QVariant& data, bool chosen)
{
    // When no item is chosen, the first item added stays current, because QComboBox makes its
    // first item current.
    box->addItem(text, data);
    if (chosen)
        box->setCurrentIndex(box->count() - 1);
}

// Decimal units: 4.5e6 bytes gives "4.5 MB", 250e6 gives "250 MB" (no decimal from 10 MB up), and
// 2.4e9 gives "2.4 GB".
QString megabytes(qint64 bytes)
{
    const double mb = double(bytes) / 1e6;
    if (mb >= 1000)
        return QStringLiteral("%1 GB").arg(mb / 1000, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(mb, 0, 'f', mb < 10 ? 1 : 0);
}

} // namespace

ExportVideoDialog::ExportVideoDialog(const ExportSettings& initial, QWidget* parent,
                                     ShowLength showLength, bool withSound)
    : QDialog(parent), initial_(initial), showLength_(std::move(showLength)), withSound_(withSound)
{
    setObjectName(QStringLiteral("ExportVideoDialog"));
    setWindowTitle(QStringLiteral("Export Video"));
    auto* form = new QFormLayout(this);
    addLook(form);
    addVideo(form);

    // output_ is created only after addLook and addVideo, so a settings() call made while they run
    // falls back to initial_.outputPath.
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
    // accepted goes to the overriding accept(), which validates before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportVideoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportVideoDialog::reject);
    form->addRow(buttons);
    // Only now are all the controls in place, so the label gets its first text here.
    updateEstimate();
    WindowPlacement::centreOver(this, parent);
}

// Each control starts at the initial look, and the estimate connections come last, so setting the
// starting values does not recompute the estimate.
void ExportVideoDialog::addLook(QFormLayout* form)
{
    const ShowLook& look = initial_.look;
    style_ =
        numberBox(this, "ExportStyle", StageGeometry::OneBox, StageGeometry::LastStyle, look.style);
    form->addRow(QStringLiteral("Orientation style:"), style_);
    size_ = choiceBox(this, "ExportSize");
    for (const SizeChoice& choice : SizeChoices)
        addItem(size_, QString::fromLatin1(choice.text), int(choice.option),
                choice.option == look.size);
    form->addRow(QStringLiteral("Picture size:"), size_);
    newPictures_ = new QCheckBox(QStringLiteral("Show new pictures on every transition."), this);
    newPictures_->setObjectName(QStringLiteral("ExportNewPictures"));
    newPictures_->setChecked(look.newPictures);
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
    // Connected before the estimate's connections, so within each signal the rule adjusts the
    // other control before updateEstimate reads them.
    connect(style_, &QSpinBox::valueChanged, this, [keepRule] { keepRule(true); });
    connect(size_, &QComboBox::currentIndexChanged, this, [keepRule] { keepRule(false); });

    transition_ = choiceBox(this, "ExportTransition");
    for (const TransitionChoice& choice : TransitionChoices)
        addItem(transition_, QString::fromLatin1(choice.text), int(choice.transition),
                choice.transition == look.transition);
    transitionSeconds_ = secondsBox(this, "ExportTransitionSeconds", ShowLook::ShortestTransition,
                                    ShowLook::LongestTransition, look.transitionSeconds);
    auto* transition = new QHBoxLayout;
    transition->addWidget(transition_);
    transition->addWidget(new QLabel(QStringLiteral("lasting"), this));
    transition->addWidget(transitionSeconds_);
    transition->addStretch(1);
    form->addRow(QStringLiteral("Transition:"), transition);
    // A cut (None) has no length, so its seconds box is disabled; it is called once here to match
    // the starting transition.
    const auto cutHasNoLength = [this] {
        transitionSeconds_->setEnabled(transition_->currentData().toInt() !=
                                       int(ShowLook::Transition::None));
    };
    cutHasNoLength();
    connect(transition_, &QComboBox::currentIndexChanged, this, cutHasNoLength);
    motion_ = new QCheckBox(QStringLiteral("Move slowly over each picture (pan and zoom)."), this);
    motion_->setObjectName(QStringLiteral("ExportMotion"));
    motion_->setChecked(look.motion);
    form->addRow(QString(), motion_);
    pace_ = secondsBox(this, "ExportPace", ShowLook::ShortestPace, ShowLook::LongestPace,
                       look.paceSeconds);
    form->addRow(QStringLiteral("Each picture, without music:"), pace_);
    for (auto* box : {transitionSeconds_, pace_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ExportVideoDialog::updateEstimate);
    for (auto* box : {transition_, size_})
        connect(box, &QComboBox::currentIndexChanged, this, &ExportVideoDialog::updateEstimate);
    for (auto* box : {newPictures_, motion_})
        connect(box, &QCheckBox::toggled, this, &ExportVideoDialog::updateEstimate);
    connect(style_, &QSpinBox::valueChanged, this, &ExportVideoDialog::updateEstimate);
}

void ExportVideoDialog::addVideo(QFormLayout* form)
{
    preset_ = choiceBox(this, "ExportPreset");
    for (const ExportSettings::Preset& preset : ExportSettings::presets())
        preset_->addItem(QString::fromLatin1(preset.label), QSize(preset.width, preset.height));
    // Free size carries an empty QSize, which the preset handler skips and which no typed size
    // ever matches.
    preset_->addItem(QStringLiteral("Free size"), QSize());
    form->addRow(QStringLiteral("Video size:"), preset_);
    // The step of 2 keeps arrow steps even only from an even start; an odd number can still be
    // typed in.
    width_ = numberBox(this, "ExportWidth", 16, 7680, initial_.width, 2);
    height_ = numberBox(this, "ExportHeight", 16, 7680, initial_.height, 2);
    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    size->addWidget(new QLabel(QStringLiteral("x"), this));
    size->addWidget(height_);
    size->addWidget(new QLabel(QStringLiteral("pixels"), this));
    form->addRow(QString(), size);
    // Selects the preset matching the starting size before any handler is connected.
    showPresetOfSize();
    // A preset sets the size; a size typed in shows its preset, or Free size.
    connect(preset_, &QComboBox::currentIndexChanged, this, [this] {
        const QSize chosen = preset_->currentData().toSize();
        if (chosen.isEmpty())
            return;
        // Without the blockers, setting the width alone would run showPresetOfSize on a
        // half-changed size. Going from 1920x1080 to 1280x720, the pair 1280x1080 matches no
        // preset, so the box would switch to Free size mid-change.
        const QSignalBlocker keepWidth(width_);
        const QSignalBlocker keepHeight(height_);
        width_->setValue(chosen.width());
        height_->setValue(chosen.height());
        updateEstimate();
    });
    for (auto* box : {width_, height_})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            showPresetOfSize();
            updateEstimate();
        });

    fps_ = choiceBox(this, "ExportFps");
    // A starting rate missing from the common list, for example one given on the command line, is
    // appended so it can still be shown and kept.
    QList<ExportSettings::FrameRate> rates = ExportSettings::commonRates();
    if (!rates.contains(initial_.fps))
        rates.append(initial_.fps);
    for (const ExportSettings::FrameRate& rate : rates)
        addItem(fps_, rate.text(), QVariant::fromValue(QPoint(rate.frames, rate.seconds)),
                rate == initial_.fps);
    form->addRow(QStringLiteral("Frames a second:"), fps_);

    quality_ = choiceBox(this, "ExportQuality");
    for (const ExportSettings::QualityChoice& choice : ExportSettings::qualities())
        addItem(quality_, QString::fromLatin1(choice.label), int(choice.quality),
                choice.quality == initial_.quality);
    estimate_ = new QLabel(this);
    estimate_->setObjectName(QStringLiteral("ExportEstimate"));
    auto* quality = new QHBoxLayout;
    quality->addWidget(quality_);
    quality->addWidget(estimate_, 1);
    estimate_->setToolTip(QStringLiteral("Roughly how large the video file will be."));
    form->addRow(QStringLiteral("Quality:"), quality);
    for (auto* box : {fps_, quality_})
        connect(box, &QComboBox::currentIndexChanged, this, &ExportVideoDialog::updateEstimate);
}

// The blocker keeps the preset handler from running and rewriting the size. A size with no preset,
// such as 1000x600, selects the last item, Free size.
void ExportVideoDialog::showPresetOfSize()
{
    const QSignalBlocker quiet(preset_);
    const int index = preset_->findData(QSize(width_->value(), height_->value()));
    preset_->setCurrentIndex(index >= 0 ? index : preset_->count() - 1);
}

ExportSettings ExportVideoDialog::settings() const
{
    ExportSettings settings = initial_;
    // Style and size go through takeStyleAndSize rather than being assigned directly; its returned
    // reason is not used here.
    settings.takeStyleAndSize(style_->value(), size_->currentData().toInt());
    ShowLook& look = settings.look;
    look.newPictures = newPictures_->isChecked();
    look.transition = ShowLook::Transition(transition_->currentData().toInt());
    look.transitionSeconds = transitionSeconds_->value();
    look.motion = motion_->isChecked();
    look.paceSeconds = pace_->value();
    settings.width = width_->value();
    settings.height = height_->value();
    const QPoint rate = fps_->currentData().toPoint();
    settings.fps = ExportSettings::FrameRate(rate.x(), rate.y());
    settings.quality = ExportSettings::Quality(quality_->currentData().toInt());
    // Surrounding spaces are trimmed so they do not become part of the file name.
    settings.outputPath = output_ ? output_->text().trimmed() : initial_.outputPath;
    return settings;
}

QString ExportVideoDialog::estimateText() const
{
    return estimate_->text();
}

void ExportVideoDialog::updateEstimate()
{
    // Handlers may fire before estimate_ exists during construction.
    if (!estimate_)
        return;
    const ExportSettings chosen = settings();
    // With no length callback, or a length of 0, the label shows a rate for 60 s instead, for
    // example "about 45 MB a minute".
    const double seconds = showLength_ ? showLength_(chosen) : 0;
    if (seconds > 0) {
        estimate_->setText(
            QStringLiteral("about %1").arg(megabytes(chosen.estimatedBytes(seconds, withSound_))));
    } else {
        estimate_->setText(QStringLiteral("about %1 a minute")
                               .arg(megabytes(chosen.estimatedBytes(60, withSound_))));
    }
}

void ExportVideoDialog::accept()
{
    const ExportSettings chosen = settings();
    // On a problem, or a refused replacement, the dialog stays open with the user's choices
    // intact.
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
    // Overwrite confirmation is turned off here because accept() asks instead. A cancelled dialog
    // returns an empty name and leaves the field unchanged.
    const QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Video"), output_->text(), QStringLiteral("Videos (*.mp4)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        output_->setText(chosen.endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive)
                             ? chosen
                             : chosen + QStringLiteral(".mp4"));
}
