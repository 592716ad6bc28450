#include "common/window_frame.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "common/twips.h"

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_intern_atom_cookie_t AskAtom(xcb_connection_t* c, const char* name) {
  return xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
}

xcb_atom_t Atom(xcb_connection_t* c, xcb_intern_atom_cookie_t asked) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(c, asked, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type, std::uint32_t most) {
  const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, most), nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The frame an X window manager will give a window not yet shown: it answers a request for the frame
// extents by setting them on the window. Nothing when there is no X display or no such manager.
QMargins RequestedFrameExtents(const QWidget& window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  // The first questions go out together, so their answers take one round trip.
  const xcb_query_tree_cookie_t askedTree = xcb_query_tree(c, id);
  const xcb_intern_atom_cookie_t askedRequest = AskAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_intern_atom_cookie_t askedExtents = AskAtom(c, "_NET_FRAME_EXTENTS");
  const xcb_intern_atom_cookie_t askedSupported = AskAtom(c, "_NET_SUPPORTED");
  const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(xcb_query_tree_reply(c, askedTree, nullptr));
  const xcb_atom_t request = Atom(c, askedRequest);
  const xcb_atom_t extents = Atom(c, askedExtents);
  const xcb_atom_t supportedList = Atom(c, askedSupported);
  if (!tree || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) return {};
  bool supported = false;
  for (std::uint32_t atom : Cardinals(c, tree->root, supportedList, XCB_ATOM_ATOM, 1024))
    supported = supported || atom == request;
  if (!supported) return {};
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(c, 0, tree->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  // The manager answers within a millisecond or so; look again soon, then less often, for a tenth of a second.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  auto pause = std::chrono::microseconds(100);
  for (;;) {
    const std::vector<std::uint32_t> v = Cardinals(c, id, extents, XCB_ATOM_CARDINAL, 4);
    if (v.size() == 4) return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                                       static_cast<int>(v[3]));  // left, right, top, bottom
    if (std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(pause);
    pause = std::min(2 * pause, std::chrono::microseconds(2000));
  }
}

// Puts the outer size back whenever the window's frame turns out other than the one it was sized for.
class OuterSizeKeeper final : public QObject {
 public:
  static constexpr const char* kName = "OuterSizeKeeper";

  OuterSizeKeeper(QWidget& window, WindowFrame& frame) : QObject(&window), window_(window), frame_(frame) {
    setObjectName(QLatin1String(kName));
    window.installEventFilter(this);
  }

  void Apply(int widthTwips, int heightTwips) {
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
    // A window not yet shown is fixed in size first, so the manager answers for a frame without grips.
    if (!window_.isVisible()) window_.setFixedSize(Px(widthTwips_), Px(heightTwips_));
    sizedFor_ = frame_.Margins(window_);
    window_.setFixedSize(Px(widthTwips_) - sizedFor_.left() - sizedFor_.right(),
                         Px(heightTwips_) - sizedFor_.top() - sizedFor_.bottom());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window manager frames the window when it maps it, which moves the client within the frame.
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Show) &&
        frame_.Margins(window_) != sizedFor_)
      Apply(widthTwips_, heightTwips_);
    return false;
  }

 private:
  QWidget& window_;
  WindowFrame& frame_;
  int widthTwips_ = 0;
  int heightTwips_ = 0;
  QMargins sizedFor_;
};

}  // namespace

QMargins DesktopWindowFrame::Margins(const QWidget& window) {
  // Until the manager has framed a shown window, Qt reports no frame: ask the manager then too.
  if (window.isVisible() && window.windowHandle() != nullptr) {
    const QMargins shown = window.windowHandle()->frameMargins();
    if (!shown.isNull()) return shown;
  }
  return RequestedFrameExtents(window);
}

WindowFrame& DesktopFrame() {
  static DesktopWindowFrame frame;
  return frame;
}

void SetOuterSize(QWidget& window, WindowFrame& frame, int widthTwips, int heightTwips) {
  auto* keeper = static_cast<OuterSizeKeeper*>(
      window.findChild<QObject*>(QLatin1String(OuterSizeKeeper::kName), Qt::FindDirectChildrenOnly));
  if (keeper == nullptr) keeper = new OuterSizeKeeper(window, frame);
  keeper->Apply(widthTwips, heightTwips);
}

void MoveFrameTo(QWidget& window, WindowFrame& frame, QPoint pos) {
  // Once its native window exists, Qt no longer places a window by its frame before the window manager
  // has framed it, so the client area goes where that frame will leave it.
  if (window.windowHandle() == nullptr || window.isVisible()) {
    window.move(pos);
    return;
  }
  const QMargins m = frame.Margins(window);
  window.setGeometry(QRect(pos + QPoint(m.left(), m.top()), window.size()));
}

QRect FrameGeometry(const QWidget& window, WindowFrame& frame) {
  // A window just shown reports its client area's corner as its own until the window manager has framed
  // it, so its frame is taken from the desktop's answer. Where that names no frame, Qt's own view holds.
  const QMargins m = frame.Margins(window);
  if (m.isNull() || window.windowHandle() == nullptr) return window.frameGeometry();
  return window.geometry().marginsAdded(m);
}
