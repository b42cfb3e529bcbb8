/*
 * Keeps the shown span, the beats and a moment, repaints only when one of them changes, and draws
 * them all in paintEvent by mapping each time linearly onto the width left between the two insets.
 */
#include "BeatMarks.h"

#include "audio/SongBeats.h"

#include <QPainter>
#include <algorithm>

BeatMarks::BeatMarks(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(tr("Beats"));
}

void BeatMarks::setSpan(double from, double to, int inset)
{
    if (from == from_ && to == to_ && inset == inset_)
        return;
    from_ = from;
    to_ = to;
    inset_ = inset;
    update();
}

void BeatMarks::setBeats(const SongBeats* beats, bool analysing)
{
    // analysing_ is only ever stored as true while there are no beats, so the test compares
    // against that same combined value; a call that says analysing but brings beats changes
    // nothing.
    if (beats == beats_ && (analysing && !beats) == analysing_)
        return;
    beats_ = beats;
    analysing_ = analysing && !beats;
    setToolTip(analysing_ ? tr("Finding the song's beats") : QString());
    update();
}

void BeatMarks::setMoment(double seconds)
{
    // NaN never equals itself, so without the second test each call that clears the line would
    // repaint again.
    if (seconds == moment_ || (std::isnan(seconds) && std::isnan(moment_)))
        return;
    moment_ = seconds;
    update();
}

int BeatMarks::markCount() const
{
    if (!beats_ || to_ <= from_)
        return 0;
    return int(std::count_if(beats_->times.cbegin(), beats_->times.cend(),
                             [this](double t) { return t >= from_ && t <= to_; }));
}

void BeatMarks::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (analysing_) {
        QFont small = font();
        // The text is sized to the strip's height, but never below six pixels.
        small.setPixelSize(std::max(6, height() - 1));
        painter.setFont(small);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawText(rect(), Qt::AlignCenter, tr("analysing"));
        return;
    }
    // Example: a 200-pixel strip with inset 8 leaves 184 pixels; for a span of 10 to 20 seconds, a
    // beat at 15 lands at 8 + 0.5 * 184 = 100.
    const double width = this->width() - 2 * inset_;
    if (width <= 0 || to_ <= from_)
        return;
    const auto x = [&](double t) { return inset_ + (t - from_) / (to_ - from_) * width; };
    if (beats_) {
        // lower_bound needs the beat times in ascending order; the loop then stops at the first
        // beat past the span.
        const auto first = std::lower_bound(beats_->times.cbegin(), beats_->times.cend(), from_);
        for (auto it = first; it != beats_->times.cend() && *it <= to_; ++it) {
            const bool strong = beats_->isStrong(int(it - beats_->times.cbegin()));
            painter.setPen(strong ? QColor(0xff, 0xd0, 0x00) : QColor(0x40, 0x90, 0xff));
            // Weak beats are drawn only over the lower half, strong beats over the full height.
            const int top = strong ? 0 : height() / 2;
            const int at = int(x(*it));
            painter.drawLine(at, top, at, height() - 1);
        }
    }
    if (!std::isnan(moment_) && moment_ >= from_ && moment_ <= to_) {
        painter.setPen(QPen(Qt::red, 1));
        const int at = int(x(moment_));
        painter.drawLine(at, 0, at, height() - 1);
    }
}
