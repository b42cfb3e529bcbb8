#pragma once

#include "viewer/BoxPictures.h"
#include "viewer/MusicShowBoxModel.h"
#include "viewer/MusicShowEngine.h"
#include "viewer/ViewerMusicShow.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <memory>

class MediaPlayer;
class PicturePrefetcher;
class QTimer;
class ViewerWindow;

// The viewer's slide show with music: two players, the timers that drive MusicShowEngine and
// the picture boxes it moves pictures through. Pictures are decoded on the program's picture
// threads as soon as they become the next one, and nothing waits for a decode: a picture whose
// moment comes before its decode has finished takes its box as soon as it has. The picture tick
// is timed from the players' positions, so a picture appears on its moment without polling the
// players all the time.
class MusicSlideShow : public QObject, public ViewerMusicShow, private MusicShowBoxModel
{
    Q_OBJECT
public:
    explicit MusicSlideShow(ViewerWindow& view);
    ~MusicSlideShow() override;

    void start() override;
    void pause() override;
    void stop() override;
    bool running() const override;
    void step(StepButton button) override;
    void stageResized() override;

    MediaPlayer& player1() { return *player1_; }
    MediaPlayer& player2() { return *player2_; }
    const MusicShowEngine& engine() const { return engine_; }

signals:
    // A box took a new picture (after the boxes on screen were updated).
    void pictureChanged(const QString& path);

private:
    LoadResult preload(const QString& path) override;
    void showPreloaded(int box) override;
    StageGeometry::Stage stageArea() const override;

    void loadFromView();
    void pictureDecoded(const QString& path);
    void onClock();
    void onPictureDue();
    void afterTicks();
    void render();
    void tell(const QString& text);

    ViewerWindow& view_;
    std::unique_ptr<MediaPlayer> player1_;
    std::unique_ptr<MediaPlayer> player2_;
    MusicShowEngine engine_;
    QTimer* clock_ = nullptr;
    QTimer* pictureTimer_ = nullptr;
    QTimer* balanceTimer_ = nullptr;

    StageGeometry::Size size_ = StageGeometry::Size::FitToOrientationStyle;
    PicturePrefetcher* prefetcher_ = nullptr;
    bool changed_ = false;
    bool pictureArrived_ = false;
};
