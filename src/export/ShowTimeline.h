#pragma once

#include "export/ExportSettings.h"
#include "export/PlayerSpan.h"
#include "viewer/StageBox.h"

#include <QHash>
#include <QList>
#include <QStringList>

struct ViewerState;

// What the stage shows from a moment of the show on.
struct StageChange {
    double time = 0; // seconds from the start of the show
    QList<StageBox> boxes;
};

// The whole show played once on a virtual clock by the viewer's own engines: what the stage
// shows from which moment, and what the two players play at which volume. A show with music
// runs from the first song's start to the last song's end, its pictures on the music's clock;
// a show without music runs once through its pictures at the show's speed.
class ShowTimeline
{
public:
    // songLengths holds the songs that can be played and their lengths in seconds; any other
    // song cannot be opened by its player, which the show passes over as on screen.
    static ShowTimeline build(const ViewerState& state, const ExportSettings& settings,
                              const QHash<QString, double>& songLengths);

    double length() const { return length_; }
    const QList<StageChange>& stages() const { return stages_; }
    const QList<PlayerSpan>& spans() const { return spans_; }
    // The show's messages (pictures that cannot be shown), each told once.
    const QStringList& messages() const { return messages_; }
    // The index of the stage shown at a moment.
    int stageAt(double seconds) const;

private:
    void buildWithMusic(const ViewerState& state, const ExportSettings& settings,
                        const QHash<QString, double>& songLengths);
    void buildWithoutMusic(const ViewerState& state, const ExportSettings& settings);
    void noteStage(double time, const QList<StageBox>& boxes);
    void tell(const QString& message);

    double length_ = 0;
    QList<StageChange> stages_;
    QList<PlayerSpan> spans_;
    QStringList messages_;
};
