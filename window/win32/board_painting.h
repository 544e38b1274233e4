#pragma once

#include <windows.h>

#include "game_state.h"
#include "memory_image.h"

namespace fallorix::win32 {

// Fills the work image with the button face and draws an unpressed push button in every occupied
// cell: settled cells and the falling piece look alike.
void ComposeBoardImage(const MemoryImage& image, const GameState& state);

// The board view on a panel of the given size: composes a fresh work image of the panel less its
// bevels and copies it onto the panel with one stretch that drops the surplus pixel rows and
// columns, leaving a 2-pixel strip of panel at the right and the bottom.
void PaintBoard(HDC panelDc, int panelWidth, int panelHeight, const GameState& state);

}  // namespace fallorix::win32
