#pragma once

#include <QList>
#include <QRect>

// Where a saved main window may stand. Settings written on another screen, or edited by hand,
// can put the window beyond every screen or make it larger than any (600,000 twips gave a
// 32,767-pixel window): such a window is put back where it was designed to stand.
namespace SavedWindowPlace
{

// The part of the window's top edge that must show on a screen for the window to be taken hold
// of and moved: this many pixels across, this many down.
inline constexpr int GripWidth = 50;
inline constexpr int GripHeight = 10;

// frame is the saved outer geometry, screens the screens' geometries, primary the primary
// screen's and designed the window as designed on a screen at the origin, all in pixels. Returns
// frame when its top edge shows on a screen that it is no larger than; otherwise designed, moved
// onto the primary screen.
QRect usable(const QRect& frame, const QList<QRect>& screens, const QRect& primary,
             const QRect& designed);

// The share of its screen's height a window opened without saved settings takes.
inline constexpr double FirstStartShare = 2.0 / 3.0;
// The most of its screen's width it takes, on a screen narrower than the designed proportions.
inline constexpr double FirstStartWidestShare = 0.9;

// Where the window opens when no settings were saved: designed is its designed size, which
// alone is small and hard to read on today's screens. It takes FirstStartShare of the height of
// available (the screen less its panels) with the designed proportions, centred there; never
// smaller than designed, and never wider than FirstStartWidestShare of the screen.
QRect firstStart(const QRect& available, const QSize& designed);

} // namespace SavedWindowPlace
