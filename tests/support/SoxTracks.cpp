/*
 * Builds WAV tracks for tests by running the sox program once per step. makeSection writes
 * folder/name.wav, either as a click per beat or as a drum pattern mixed with two alternating
 * chords. Its intermediate files are left beside it, and any failed run makes it return false.
 */
#include "SoxTracks.h"

#include <QProcess>
#include <QStandardPaths>

namespace SoxTracks
{

bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty();
}

bool sox(const QStringList& arguments)
{
    QProcess process;
    // Repeatable: the noise of the snare is the same on every run.
    process.start(QStringLiteral("sox"), QStringList{"-R"} + arguments);
    // A run that takes over 60 s, crashes or exits non-zero counts as failure.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString seconds(double s)
{
    // Six decimals keep fractional durations such as a 0.47 s pad exact enough.
    return QString::number(s, 'f', 6);
}

bool makeSection(const QString& folder, const QString& name, bool drums, const Section& section)
{
    // Seconds per beat: at 120 bpm, 0.5.
    const double beat = 60.0 / section.bpm;
    const auto file = [&](const QString& part) { return folder + "/" + name + part + ".wav"; };
    const QStringList tone{"-n", "-r", "44100", "-c", "1"};
    // A 0.03 s click padded to one beat; repeat adds beats-1 copies, so the track has exactly
    // beats clicks.
    if (!drums)
        return sox(tone + QStringList{file(""), "synth", "0.03", "square", "1500", "fade", "0",
                                      "0.03", "0.025", "pad", "0", seconds(beat - 0.03), "repeat",
                                      QString::number(section.beats - 1)});
    // A kick and a snare, each padded to one beat, joined as kick, snare, kick, snare to make a
    // four-beat bar. repeat adds beats/4 copies, which never falls short of the section and is
    // trimmed at the end.
    const bool parts =
        sox(tone + QStringList{file("k"), "synth", "0.12", "sine", "110-45", "fade", "0", "0.12",
                               "0.1", "vol", "0.8", "pad", "0", seconds(beat - 0.12)}) &&
        sox(tone + QStringList{file("s"), "synth", "0.08", "whitenoise", "fade", "0", "0.08",
                               "0.07", "vol", "0.3", "pad", "0", seconds(beat - 0.08)}) &&
        sox({file("k"), file("s"), file("k"), file("s"), file("bar"), "repeat",
             QString::number(section.beats / 4)});
    if (!parts)
        return false;
    // Two chords of three notes, a bar each, over the whole section.
    const double notes[2][3] = {{220, 277.2, 329.6}, {196, 246.9, 293.7}};
    QStringList chords;
    for (int c = 0; c < 2; ++c) {
        QStringList mix{"-m"};
        for (int n = 0; n < 3; ++n) {
            const QString note = file(QStringLiteral("n%1%2").arg(c).arg(n));
            // Each note lasts four beats, one bar; the three notes are mixed with -m into chord c.
            if (!sox(tone + QStringList{note, "synth", seconds(4 * beat), "sine",
                                        QString::number(notes[c][n]), "fade", "0.01", "0", "0.05",
                                        "vol", "0.15"}))
                return false;
            mix << note;
        }
        chords << file(QStringLiteral("c%1").arg(c));
        if (!sox(mix + QStringList{chords.last()}))
            return false;
    }
    // The two chords alternate and repeat past the section's length, then are mixed with the drum
    // bars and trimmed to beats × beat seconds into the section's own file.
    return sox(chords +
               QStringList{file("chords"), "repeat", QString::number(section.beats / 8)}) &&
           sox({"-m", file("bar"), file("chords"), file(""), "trim", "0",
                seconds(section.beats * beat)});
}

} // namespace SoxTracks
