/*
 * Runs a VideoExport on a worker thread behind a non-modal dialog. start counts the export and
 * starts the clock and the thread; the worker's progress callback posts updates to the dialog's
 * thread, where the bar and labels change. While the worker runs, Cancel only raises the shared
 * atomic flag; when the thread ends, finish reports the result and closes the dialog. The running
 * count goes up in start and down once, in finish or, if the dialog dies first, in the destructor.
 */
#include "ExportProgressDialog.h"

#include "common/UserMessage.h"
#include "common/WindowPlacement.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>

namespace
{

// The exports under way, counted on the user-interface thread.
int exportsRunning = 0;

// Rounds to whole seconds, negatives to zero, as minutes and two-digit seconds with no hours:
// 125.4 gives "2:05", 3725 gives "62:05".
QString clockText(double seconds)
{
    const int whole = std::max(0, int(std::lround(seconds)));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

// How often the worker reports, in seconds of the show: often enough for a smooth bar, rarely
// enough not to flood the event queue.
constexpr double ReportStep = 0.25;

} // namespace

ExportProgressDialog::ExportProgressDialog(const ViewerState& show, const ExportSettings& settings,
                                           QWidget* parent)
    : QDialog(parent), job_(show, settings), output_(settings.outputPath)
{
    setObjectName(QStringLiteral("ExportProgressDialog"));
    setWindowTitle(QStringLiteral("Export Video"));
    // The export runs in the background: the rest of the program stays in the user's hands.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QDir::toNativeSeparators(output_), this));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ExportProgress"));
    // A thousand steps show the bar in tenths of a percent.
    bar_->setRange(0, 1000);
    layout->addWidget(bar_);
    done_ = new QLabel(QStringLiteral("Time done: 0:00"), this);
    done_->setObjectName(QStringLiteral("ExportTimeDone"));
    layout->addWidget(done_);
    left_ = new QLabel(QStringLiteral("Time left: working it out"), this);
    left_->setObjectName(QStringLiteral("ExportTimeLeft"));
    layout->addWidget(left_);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ExportCancel"));
    connect(cancel, &QPushButton::clicked, this, &ExportProgressDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    setMinimumWidth(380);
    WindowPlacement::centreOver(this, parent);
}

// Dropped mid-export: the flag is raised and the destructor blocks until the worker ends, since
// its lambda uses this; the count drops here because finish will not run.
ExportProgressDialog::~ExportProgressDialog()
{
    if (worker_) {
        cancel_ = true;
        worker_->wait();
        --exportsRunning;
    }
}

bool ExportProgressDialog::anyRunning()
{
    return exportsRunning > 0;
}

void ExportProgressDialog::start()
{
    // Counted before the thread starts, so anyRunning is true at once.
    ++exportsRunning;
    clock_.start();
    worker_ = QThread::create([this] {
        // Starting one step below zero makes the first call, at done 0, pass the check.
        double reported = -ReportStep;
        result_ = job_.run(
            [this, &reported](double done, double length) {
                // Calls less than a step after the last report are dropped, except the final one
                // at done == length; after a report at 0, done 0.1 is dropped and 0.25 is
                // reported.
                if (done - reported < ReportStep && done < length)
                    return;
                reported = done;
                // Queued on this object, showProgress runs on the dialog's thread with done and
                // length copied in.
                QMetaObject::invokeMethod(
                    this, [this, done, length] { showProgress(done, length); },
                    Qt::QueuedConnection);
            },
            cancel_);
    });
    worker_->setParent(this);
    // finished is emitted from the worker thread, so finish runs queued on the dialog's thread.
    connect(worker_, &QThread::finished, this, &ExportProgressDialog::finish);
    worker_->start();
}

void ExportProgressDialog::showProgress(double done, double length)
{
    bar_->setValue(length > 0 ? int(1000 * done / length) : 0);
    done_->setText(QStringLiteral("Time done: %1 of %2").arg(clockText(done), clockText(length)));
    // The time left at the pace so far.
    const double elapsed = clock_.elapsed() / 1000.0;
    // The estimate waits for half a second and some progress: 10 s to do 20 of 60 show seconds
    // gives 10 × 40 / 20 = 20 s, "0:20".
    if (done > 0 && elapsed > 0.5)
        left_->setText(
            QStringLiteral("Time left: %1").arg(clockText(elapsed * (length - done) / done)));
}

void ExportProgressDialog::reject()
{
    // The worker removes the partial file and ends; finish() then closes the dialog.
    if (worker_ && worker_->isRunning()) {
        cancel_ = true;
        left_->setText(QStringLiteral("Cancelling..."));
        return;
    }
    QDialog::reject();
}

void ExportProgressDialog::finish()
{
    --exportsRunning;
    // wait makes sure the thread has ended before result_ is read; deleteLater because its
    // finished signal may still be delivering.
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
    const QString warnings = result_.warnings.join(QLatin1Char('\n'));
    // A cancelled export closes with no message.
    if (result_.ok) {
        UserMessage::info(
            this,
            QStringLiteral("The video is saved as %1.").arg(QDir::toNativeSeparators(output_)) +
                (warnings.isEmpty() ? QString() : QStringLiteral("\n\n") + warnings));
    } else if (!result_.cancelled) {
        UserMessage::error(
            this,
            result_.error + (warnings.isEmpty() ? QString() : QStringLiteral("\n\n") + warnings));
    }
    emit exportEnded();
    // QDialog::reject directly, since the override would only raise the cancel flag were a worker
    // still running.
    result_.ok ? accept() : QDialog::reject();
}
