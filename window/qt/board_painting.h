#pragma once

#include <QImage>
#include <QSize>
#include <array>

#include "game_state.h"
#include "system_colors.h"

class QPainter;

namespace fallorix::qt {

class DevicePixels;

// The work image of the board view: a fresh image of `size` in the panel colour with every
// settled cell and every cell of the falling piece drawn as a push button.
QImage ComposeBoardImage(const GameState& state, QSize size, const SystemColors& colors);

// Copies the work image onto the panel in one plain nearest-neighbour stretch into the
// rectangle from (2, 2) to (width, height): the surplus pixel columns and rows are dropped, never
// blended, and a 2-pixel strip of panel stays visible at the right and bottom.
void DrawStretched(QPainter& canvas, const QImage& image);

// The board's cell grid on a scaled screen, in device pixels: the column and row lines, where the
// stretch above puts the cells' edges, from the inside of the panel's bevels to the 2-pixel strip,
// and the width of a button's edge line.
struct DeviceGrid {
  std::array<int, kBoardCols + 1> columns{};
  std::array<int, kBoardRows + 1> rows{};
  int edge = 1;
};
DeviceGrid DeviceGridOf(const DevicePixels& device, QSize panelSize);

// The board picture at device resolution: a button with whole-pixel edges in every occupied cell
// of the grid. It covers the grid from its first line to its last.
QImage ComposeDeviceBoardImage(const GameState& state, const DeviceGrid& grid,
                               const SystemColors& colors);

// Paints the board onto a panel of `panelSize`. Unscaled, that is the work image stretched onto
// the panel; on a scaled screen the picture is composed at the device's resolution instead and
// copied pixel for pixel, so every cell shows the same button: stretching the work image there
// would round each one-pixel edge to one or two pixels, depending on where it falls.
void PaintBoard(QPainter& canvas, const GameState& state, QSize panelSize,
                const SystemColors& colors);

}  // namespace fallorix::qt
