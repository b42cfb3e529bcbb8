#include "MakeThumbnails.h"

#include "BrowserController.h"
#include "FileList.h"
#include "ThumbnailCache.h"
#include "ThumbnailGrid.h"
#include "common/Twips.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureMemory.h"
#include "pictures/PicturePool.h"
#include "widgets/DesignedButton.h"
#include "widgets/HoverHelp.h"
#include "widgets/PictureControl.h"

#include <QLabel>
#include <QPushButton>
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
    stopButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: #ff0000; color: black; font: 12pt \"News Gothic MT\"; }"));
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
                received();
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

void MakeThumbnails::received()
{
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
