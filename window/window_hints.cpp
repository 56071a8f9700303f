#include "window/window_hints.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace window {

namespace {

// _MOTIF_WM_HINTS: which fields are set, the functions offered, the decorations drawn.
constexpr std::uint32_t kHasFunctions = 1U << 0;
constexpr std::uint32_t kHasDecorations = 1U << 1;
constexpr std::uint32_t kMove = 1U << 2;
constexpr std::uint32_t kClose = 1U << 5;
constexpr std::uint32_t kBorder = 1U << 1;
constexpr std::uint32_t kTitle = 1U << 3;
constexpr std::uint32_t kMenu = 1U << 4;

#if QT_CONFIG(xcb)
// Qt's own connection to the X server, or null where the platform is not X11 (the offscreen
// platform answers for X11 too, without a connection).
xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(
          connection,
          xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
          nullptr),
      &std::free);
  return atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Sees the X events before Qt handles them, and queues `framed` behind Qt's handling when one
// says the frame extents of its window have changed. A child of the window, so it goes with it.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameWatch(QWindow* window, xcb_atom_t extents)
      : QObject(window), window_(static_cast<xcb_window_t>(window->winId())), extents_(extents) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

  void SetFramed(std::function<void()> framed) { framed_ = std::move(framed); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window == window_ && change->atom == extents_ && framed_) {
      QTimer::singleShot(0, this, [this] { framed_(); });
    }
    return false;
  }

 private:
  xcb_window_t window_;
  xcb_atom_t extents_;
  std::function<void()> framed_;
};
#endif

}  // namespace

void AllowOnlyMoveAndClose([[maybe_unused]] QWindow* window) {
#if QT_CONFIG(xcb)
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window == nullptr || window->handle() == nullptr) return;
  const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;

  // flags, functions, decorations, input mode (modeless), status
  const std::array<std::uint32_t, 5> hints{kHasFunctions | kHasDecorations, kMove | kClose,
                                           kBorder | kTitle | kMenu, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      atom, atom, 32, hints.size(), hints.data());
  xcb_flush(connection);
#endif
}

void WatchFrame([[maybe_unused]] QWindow* window, [[maybe_unused]] std::function<void()> framed) {
#if QT_CONFIG(xcb)
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window == nullptr || window->handle() == nullptr) return;
  FrameWatch* watch = nullptr;
  for (QObject* child : window->children()) {
    if (auto* found = dynamic_cast<FrameWatch*>(child)) watch = found;
  }
  if (watch == nullptr) {
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE) return;
    watch = new FrameWatch(window, extents);
  }
  watch->SetFramed(std::move(framed));
#endif
}

}  // namespace window
