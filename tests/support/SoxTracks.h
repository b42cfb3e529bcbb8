#pragma once

#include <QStringList>

// Tracks with known beats for the beat tests, made at test time by sox.
namespace SoxTracks
{

// A stretch of a track at one tempo.
struct Section {
    double bpm;
    int beats;
};

bool available();
// Runs sox with these arguments; true when it made its file.
bool sox(const QStringList& arguments);
// Seconds as sox reads them.
QString seconds(double s);
// Makes folder/name.wav: a click on every beat, or a loop of bass drum and snare under a chord
// that changes every bar; the first beat at its start.
bool makeSection(const QString& folder, const QString& name, bool drums, const Section& section);

} // namespace SoxTracks
