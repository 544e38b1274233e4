#pragma once

#include <QImage>
#include <QSize>

#include "game_state.h"
#include "system_colors.h"

class QPainter;

namespace fallorix::qt {

// The work image of the board view: a fresh image of `size` in the panel colour with every
// settled cell and every cell of the falling piece drawn as a push button.
QImage ComposeBoardImage(const GameState& state, QSize size, const SystemColors& colors);

// Copies the work image onto the panel in one plain nearest-neighbour stretch into the
// rectangle from (2, 2) to (width, height): the surplus pixel columns and rows are dropped, never
// blended, and a 2-pixel strip of panel stays visible at the right and bottom.
void DrawStretched(QPainter& canvas, const QImage& image);

}  // namespace fallorix::qt
