#pragma once

#include <cstdint>

// The page's side of the front end, in dom_library.js: what the browser does for the window.
extern "C" {
// Listens for the game's keys, the touch controls and the page being hidden and shown. The page
// lays the window out itself, from the same layout and texts (page_facts.cpp).
void fallorix_dom_listen();
void fallorix_dom_set_score(const char* caption);
// Adds the key the browser names `name` (KeyboardEvent.key) to the page's list of the game's
// keys: each one pressed, its default action prevented, goes to fallorix_key_down as its place on
// the list. The page passes every other key by.
void fallorix_dom_add_key(const char* name);
// Copies the panel's RGBA pixels onto its canvas before it returns; `hasPiece` tells the page
// that a game's board is showing.
void fallorix_dom_show_panel(const std::uint8_t* rgba, int width, int height, int hasPiece);
void fallorix_dom_start_countdown(int ms);
void fallorix_dom_stop_countdown();
// Shows the in-page message box and returns once the player has dismissed it: the wasm stack is
// set aside while the box is up (Asyncify) and resumed by the dismissal.
void fallorix_dom_show_message(const char* title, const char* text);
}
