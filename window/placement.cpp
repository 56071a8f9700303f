#include "window/placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace window {

namespace {

// The start of a span of `length` wanted at `wanted`, kept within [low, low + room).
int FitSpan(int wanted, int length, int low, int room) {
  const int highest = low + room - length;  // below `low` when the span does not fit at all
  return std::max(low, std::min(wanted, highest));
}

}  // namespace

QPoint FitTopLeft(QPoint wanted, QSize frame, QRect available) {
  return {FitSpan(wanted.x(), frame.width(), available.left(), available.width()),
          FitSpan(wanted.y(), frame.height(), available.top(), available.height())};
}

void PlaceOnScreen(QWidget& window, QPoint wanted) {
  QScreen* screen = QGuiApplication::screenAt(wanted);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QWindow* const handle = window.windowHandle();
  const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
  const QPoint frameAt = FitTopLeft(wanted - QPoint(frame.left(), frame.top()),
                                    window.size().grownBy(frame), screen->availableGeometry());
  // Only an X11 manager works out a frame's place from the inner area's; elsewhere (Windows,
  // the offscreen platform of the tests, which places a window asked for by its frame a second
  // time after a change of state) the inner area is placed.
  if (frame.isNull() || QGuiApplication::platformName() != QLatin1String("xcb")) {
    window.setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), window.size()));
  } else {
    handle->setFramePosition(frameAt);
  }
}

}  // namespace window
