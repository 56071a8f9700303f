#pragma once
// Where the window opens on the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace window {

// The top-left corner for a window of outer size `frame` that wants to open at `wanted`:
// `wanted` itself when the window then lies wholly within `available`; otherwise moved along
// each axis just far enough to lie within it. Along an axis where the window is larger than
// `available`, it is aligned with the left or top edge so its caption stays reachable.
// All values in device-independent pixels; nothing is rounded.
QPoint FitTopLeft(QPoint wanted, QSize frame, QRect available);

// Places the top-level `window` so that its inner area is at `wanted` (device-independent
// pixels) where the whole window then lies on the screen there, else as FitTopLeft moves it.
// Until the window manager has framed it the inner area stands for the frame. Once the frame
// is known, an X11 window manager is asked for the frame's top-left corner (north-west
// gravity), which it cannot misread as it can a place for the inner area (static gravity),
// from which it has to work out its frame's place itself and may do so from a frame it has
// not finished; elsewhere the inner area is placed.
void PlaceOnScreen(QWidget& window, QPoint wanted);

}  // namespace window
