#pragma once
// What the window asks of an X11 window manager beyond what Qt's window flags can say.

#include <functional>

class QWindow;

namespace window {

// Tells the window manager that `window` may only be moved and closed, and is drawn with a
// border, a title bar and a system menu but no resize handles or minimize and maximize buttons.
// Qt derives these hints from the window flags and always adds resizing, even for a fixed-size
// window. Call it once the native window exists and before it is mapped; it does nothing where
// the platform is not X11 (Wayland, offscreen) or the window has no native window.
void AllowOnlyMoveAndClose(QWindow* window);

// Calls `framed`, from the event loop, whenever an X11 window manager says how wide its frame
// around `window` is (_NET_FRAME_EXTENTS): Qt takes note of it, but tells the window nothing,
// and a manager may frame the window without moving or repainting it. A second call replaces
// the first one's `framed`. Call it once the native window exists; it does nothing where the
// platform is not X11.
void WatchFrame(QWindow* window, std::function<void()> framed);

}  // namespace window
