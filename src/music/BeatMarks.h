#pragma once

#include <QWidget>
#include <cmath>

struct SongBeats;

// A song's beats as small marks along a stretch of its time, every fourth taller where the song
// keeps a bar of four; a red line at a moment of interest, such as a picture's time. It takes no
// clicks: the control beneath it does. While the beats are still being found it says so.
class BeatMarks : public QWidget
{
    Q_OBJECT
public:
    explicit BeatMarks(QWidget* parent, const QString& name);

    // The seconds of the song shown, from the left edge to the right, less inset pixels at each
    // end (a slider's handle takes half its width at either end of its groove).
    void setSpan(double from, double to, int inset = 0);
    // beats: null when they are not known; analysing: they are being found.
    void setBeats(const SongBeats* beats, bool analysing);
    // NaN: no line.
    void setMoment(double seconds);
    // How many marks show now (tests).
    int markCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double from_ = 0;
    double to_ = 0;
    int inset_ = 0;
    const SongBeats* beats_ = nullptr;
    bool analysing_ = false;
    double moment_ = std::nan("");
};
