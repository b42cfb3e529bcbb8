#include "MakeThumbnails.h"

#include "BrowserController.h"
#include "FileList.h"
#include "ThumbnailCache.h"
#include "ThumbnailGrid.h"
#include "common/AppPaths.h"
#include "common/Twips.h"
#include "common/UserMessage.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureMemory.h"
#include "pictures/PicturePool.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QThreadPool>

MakeThumbnails::MakeThumbnails(BrowserController& browser) : QObject(&browser), browser_(browser)
{
    QWidget* canvas = browser_.canvas();
    button_ = DesignedButton::make(canvas, QStringLiteral("MakeThumbnailsButton"),
                                   tr("Make Thumbnails"), QRectF(2495, 15, 930, 405));
    button_->hide();
    connect(button_, &QPushButton::clicked, this, &MakeThumbnails::start);
    browser_.bubbleHelp().attach(button_,
                                 HoverHelp::Lines{tr("Click to automatically make thumbnails"),
                                                  tr("for current directory"),
                                                  tr("note: you must keep this screen active")});

    stopButton_ = DesignedButton::make(canvas, QStringLiteral("StopThumbs"),
                                       tr("Stop Thumbnail Creation"), QRectF(0, 0, 2415, 735));
    // The face is the button's own, not its style sheet's: a style sheet's face would stand
    // against the window's magnification and the caption's fitting alike.
    stopButton_->setStyleSheet(
        QStringLiteral("QPushButton { background: #ff0000; color: black; }"));
    stopButton_->setFont(QFont(QStringLiteral("News Gothic MT"), 12));
    stopButton_->hide();
    connect(stopButton_, &QPushButton::clicked, this, &MakeThumbnails::stop);

    progress_ = new QLabel(canvas);
    progress_->setObjectName(QStringLiteral("ThumbnailProgress"));
    progress_->setAlignment(Qt::AlignCenter);
    progress_->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; }"));
    progress_->hide();
}

void MakeThumbnails::start()
{
    if (running_ || browser_.state().favouritesShown())
        return;
    const QString folder = browser_.fileList()->path();
    todo_.clear();
    for (const QString& name : browser_.fileList()->names()) {
        PictureRef picture;
        picture.path = browser_.state().currentFolder() + name;
        if (browser_.thumbnailFileFor(picture) == picture.path)
            todo_ << picture.path;
    }
    if (!todo_.isEmpty())
        ThumbnailCache::prepareThumbnailFolder(folder);
    next_ = 0;
    made_ = 0;
    running_ = true;
    diskFull_ = false;
    emit started();

    // Over the left edge of the grid's third row.
    const QRectF ninthCell = Twips::rectOf(browser_.grid().cell(8));
    const QRectF stop = Twips::rectOf(stopButton_);
    Twips::place(stopButton_, QRectF(ninthCell.left() - stop.width() / 2, ninthCell.top(),
                                     stop.width(), stop.height()));
    Twips::place(progress_, QRectF(ninthCell.left() - stop.width() / 2,
                                   ninthCell.top() + stop.height(), stop.width(), 300));
    stopButton_->show();
    stopButton_->raise();
    progress_->show();
    progress_->raise();
    showProgress();

    delete loader_;
    loader_ = new PictureLoader(this);
    connect(loader_, &PictureLoader::thumbnailMade, this,
            [this](int, const ThumbnailMaker::Result& result) {
                if (!result.image.isNull())
                    browser_.thumbnailBeingMade()->setPixmap(QPixmap::fromImage(result.image));
                received(result);
            });
    sendMore();
    if (todo_.isEmpty())
        finish();
}

void MakeThumbnails::sendMore()
{
    // A few more jobs than threads keep every core busy without queueing the whole folder.
    const int inFlight = std::max(2, PicturePool::instance()->maxThreadCount() * 2);
    const QRectF box = Twips::rectOf(browser_.thumbnailBeingMade());
    const ThumbnailMaker::Geometry geometry =
        ThumbnailMaker::geometryFor(box, int(Twips::perPixel()));
    while (next_ < todo_.size() && next_ - made_ < inFlight) {
        const QString& picture = todo_[next_];
        loader_->makeThumbnail(next_,
                               {picture, ThumbnailCache::thumbnailPathOf(picture), geometry});
        ++next_;
    }
}

bool MakeThumbnails::lacksRoom(const ThumbnailMaker::Result& result)
{
    if (result.saved || result.image.isNull())
        return false;
    const QStorageInfo disk(QFileInfo(result.thumbPath).absolutePath());
    // Room for a few thumbnails more: other thumbnails being written at the same moment may
    // have given theirs back since this one failed.
    constexpr qint64 someRoom = 64 * 1024;
    return disk.isValid() &&
           disk.bytesAvailable() < std::max(someRoom, 4 * qint64(result.image.sizeInBytes()));
}

void MakeThumbnails::received(const ThumbnailMaker::Result& result)
{
    // Thumbnails finishing after the disk was found full are not counted: they may be lost too.
    if (diskFull_)
        return;
    if (lacksRoom(result)) {
        diskFull_ = true;
        // The loader that told of it is deleted by the stop, so not from within its own signal.
        QMetaObject::invokeMethod(this, &MakeThumbnails::stopForFullDisk, Qt::QueuedConnection);
        return;
    }
    ++made_;
    showProgress();
    if (made_ >= todo_.size())
        finish();
    else
        sendMore();
}

void MakeThumbnails::showProgress()
{
    progress_->setText(tr("%1 / %2").arg(made_).arg(todo_.size()));
}

void MakeThumbnails::stop()
{
    if (!running_)
        return;
    // Pictures waiting for a thread are dropped; those being made finish on their own, unheard.
    delete loader_;
    loader_ = nullptr;
    finish();
}

void MakeThumbnails::stopForFullDisk()
{
    if (!running_)
        return;
    const int made = made_;
    const int total = int(todo_.size());
    stop();
    UserMessage::error(browser_.canvas()->window(),
                       tr("Making thumbnails stopped: the disk that holds them is full.\n%1\n\n"
                          "%2 of %3 thumbnails were made and are kept. Free some space on that "
                          "disk, then press Make Thumbnails again.")
                           .arg(AppPaths::thumbsRoot())
                           .arg(made)
                           .arg(total),
                       tr("Make Thumbnails"));
}

void MakeThumbnails::finish()
{
    running_ = false;
    stopButton_->hide();
    progress_->hide();
    browser_.thumbnailBeingMade()->hide();
    browser_.loadFolder();
    browser_.fillGrid();
    PictureMemory::releaseFreedBlocks();
    emit finished();
}
