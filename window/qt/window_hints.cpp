#include "window_hints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace fallorix::qt {
namespace {

// The window manager hints first defined by the Motif toolkit, which X11 window managers read
// for the functions and decorations a window wants.
constexpr std::uint32_t kHasFunctions = 1u << 0;
constexpr std::uint32_t kHasDecorations = 1u << 1;
constexpr std::uint32_t kFunctionAll = 1u << 0;
constexpr std::uint32_t kFunctionResize = 1u << 1;
constexpr std::uint32_t kFunctionMaximize = 1u << 4;
constexpr std::uint32_t kDecorationAll = 1u << 0;
constexpr std::uint32_t kDecorationResizeHandle = 1u << 2;
constexpr std::uint32_t kDecorationMaximize = 1u << 6;
constexpr std::uint32_t kAllFunctions = 0x3e;    // resize, move, minimise, maximise, close
constexpr std::uint32_t kAllDecorations = 0x7e;  // border, handle, title, menu, min., max.

struct MotifHints {
  std::uint32_t flags = 0, functions = 0, decorations = 0, inputMode = 0, status = 0;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

MotifHints Read(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom) {
  MotifHints hints;
  const auto cookie = xcb_get_property(connection, 0, window, atom, atom, 0, 5);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 12) {
    const int words = xcb_get_property_value_length(reply.get()) / 4;
    std::memcpy(&hints, xcb_get_property_value(reply.get()),
                static_cast<std::size_t>(std::min(words, 5)) * 4);
  }
  return hints;
}

// The 32-bit value a window property holds, or `otherwise`.
std::uint32_t Cardinal(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                       xcb_atom_t type, std::uint32_t otherwise) {
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
    return otherwise;
  }
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  for (std::size_t i = 0; i < data.size(); ++i) message.data.data32[i] = data[i];
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

void ForbidResizing(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;

  // Qt's hints as they stand, less resizing and maximising; "all" in a field means all but the
  // ones named, so it is written out first.
  MotifHints hints = Read(connection, id, atom);
  if (!(hints.flags & kHasFunctions)) hints.functions = kAllFunctions;
  if (hints.functions & kFunctionAll) hints.functions = kAllFunctions & ~hints.functions;
  if (!(hints.flags & kHasDecorations)) hints.decorations = kAllDecorations;
  if (hints.decorations & kDecorationAll) hints.decorations = kAllDecorations & ~hints.decorations;
  hints.flags |= kHasFunctions | kHasDecorations;
  hints.functions &= ~(kFunctionResize | kFunctionMaximize);
  hints.decorations &= ~(kDecorationResizeHandle | kDecorationMaximize);

  const std::array<std::uint32_t, 5> words{hints.flags, hints.functions, hints.decorations,
                                           hints.inputMode, hints.status};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, words.size(),
                      words.data());
  xcb_flush(connection);
}

void KeepOffTaskBar(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
  if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
  // Qt keeps the states it finds on a window it has not shown yet and adds its own.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                      state, XCB_ATOM_ATOM, 32, 1, &skip);
  xcb_flush(connection);
}

void StopAskingForAttention(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr ||
      !window.testAttribute(Qt::WA_WState_Created)) {
    return;
  }
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const xcb_atom_t attention = Atom(connection, "_NET_WM_STATE_DEMANDS_ATTENTION");
  if (state == XCB_ATOM_NONE || attention == XCB_ATOM_NONE) return;
  // A mapped window's state is the window manager's to change: it is asked to take this one off.
  SendToWindowManager(connection, static_cast<xcb_window_t>(window.winId()), state,
                      {0 /* remove */, attention, 0, 1 /* asked by an application */, 0});
}

bool ActivateFrom(QWidget& window, QWidget& from) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
  const xcb_atom_t userTime = Atom(connection, "_NET_WM_USER_TIME");
  const xcb_atom_t userTimeWindow = Atom(connection, "_NET_WM_USER_TIME_WINDOW");
  if (active == XCB_ATOM_NONE) return false;
  // Qt keeps the time of the player's last key or click in a window of its own beside `from`.
  const auto fromId = static_cast<xcb_window_t>(from.winId());
  const xcb_window_t timeWindow =
      Cardinal(connection, fromId, userTimeWindow, XCB_ATOM_WINDOW, fromId);
  const std::uint32_t time = Cardinal(connection, timeWindow, userTime, XCB_ATOM_CARDINAL, 0);
  SendToWindowManager(connection, static_cast<xcb_window_t>(window.winId()), active,
                      {1 /* asked by an application */, time, fromId, 0, 0});
  return true;
}

}  // namespace fallorix::qt
