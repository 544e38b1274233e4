// The game as the desktop tests play it: the program itself, with its pieces and boards taken
// from a scripted game in the file that FALLORIX_SCRIPT names, followed as the test writes it.
// Built with the tests only; the game a player runs takes no script.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "main_window.h"
#include "run_game.h"
#include "script_file.h"
#include "scripted_game.h"

namespace {

using fallorix::qt::MainWindow;

// As a task bar or a window manager's key asks for it on X11: the window manager is sent the
// request to iconify the window, and Qt hears of it only when the window manager has done so.
// Elsewhere Qt itself is asked.
void AskToMinimise(MainWindow& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) {
    window.showMinimized();
    return;
  }
  xcb_connection_t* connection = x11->connection();
  const char* name = "WM_CHANGE_STATE";
  const auto cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  if (!atom) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = atom->atom;
  message.data.data32[0] = 3;  // IconicState
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

int main(int argc, char** argv) {
  fallorix::testing::QueuedRandom random;
  std::unique_ptr<fallorix::testing::ScriptFile> script;
  std::unique_ptr<fallorix::testing::ScriptPlayer> player;
  return fallorix::qt::RunGame(argc, argv, random, [&](MainWindow& window) {
    const char* path = std::getenv("FALLORIX_SCRIPT");
    if (path == nullptr || *path == '\0') return;
    script = std::make_unique<fallorix::testing::ScriptFile>(path);
    player = std::make_unique<fallorix::testing::ScriptPlayer>(
        window.Rules(), random,
        fallorix::testing::ScriptPlayer::Hooks{
            [&window] { window.Redraw(); },
            [&window] {
              AskToMinimise(window);
              window.Rules().Tick();
            }});
    const auto play = [&script, &player] { fallorix::testing::PlayNewLines(*script, *player); };
    // What the script holds already is played before the window shows: its pieces are the first
    // game's.
    play();
    auto* follow = new QTimer(&window);
    QObject::connect(follow, &QTimer::timeout, follow, play);
    follow->start(20);
  });
}
