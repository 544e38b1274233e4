#pragma once

#include <cstdint>

// The page's side of the front end, in dom_library.js: what the browser does for the window. The
// WebAssembly imports these from the page's runtime (game_runtime.js), and the link fails on one
// that dom_library.js does not give.
extern "C" {
// Listens for the game's keys, the touch controls, the message box and the page being hidden and
// shown. The page lays the window out itself, from the same layout and texts (page_facts.cpp).
void fallorix_dom_listen();
void fallorix_dom_set_score(const char* caption);
// Adds the key the browser names `name` (KeyboardEvent.key) to the page's list of the game's
// keys: each one pressed goes to fallorix_key_down as its place on the list, with whether Ctrl,
// Alt or Meta is held, and its default action is prevented only where the game takes it. The
// page passes every other key by.
void fallorix_dom_add_key(const char* name);
// Copies the panel's RGBA pixels onto its canvas before it returns; `hasPiece` tells the page
// that a game's board is showing.
void fallorix_dom_show_panel(const std::uint8_t* rgba, int width, int height, int hasPiece);
void fallorix_dom_start_countdown(int ms);
void fallorix_dom_stop_countdown();
// Opens the in-page message box, with the focus on its OK button, and returns at once. Its
// dismissal, by OK, Enter, Escape or the box being closed, calls fallorix_message_dismissed, and
// the close that follows calls it again, which the game ignores.
void fallorix_dom_show_message(const char* title, const char* text);
// Stops the game with what went wrong where: a failed assertion of the rules or the window.
[[noreturn]] void fallorix_dom_stop(const char* what, const char* file, int line);
}
