#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pieces.h"

namespace fallorix {

inline constexpr int kBoardCols = 10;
inline constexpr int kBoardRows = 15;

// Everything a game is, as a value: the settled cells and the one falling piece.
struct GameState {
  // Settled cells, 1 occupied and 0 empty, stored column by column: (c, r) is byte 15 * c + r.
  std::array<std::uint8_t, kBoardCols * kBoardRows> Board{};
  // No piece falls before the first game.
  std::optional<Shape> CurShape;
  int CurRot = 0;
  // Board column and row of the piece box's column 0 and row 0.
  int CurCol = 0;
  int CurRow = 0;
  int Score = 0;

  static bool OnBoard(int col, int row) {
    return col >= 0 && col < kBoardCols && row >= 0 && row < kBoardRows;
  }
  std::uint8_t& Cell(int col, int row) { return Board[kBoardRows * col + row]; }
  std::uint8_t Cell(int col, int row) const { return Board[kBoardRows * col + row]; }

  bool operator==(const GameState&) const = default;
};

// Calls visit(col, row) for each board cell covered by a filled cell of the given box placed at
// (boxCol, boxRow); the cells are visited box column by box column, top to bottom.
template <typename Visit>
void ForEachPieceCell(Shape shape, int rotation, int boxCol, int boxRow, Visit&& visit) {
  const PieceBox& box = BoxOf(shape, rotation);
  for (int c = 0; c < kBoxSize; ++c) {
    for (int w = 0; w < kBoxSize; ++w) {
      if (box[c][w] != 0) visit(boxCol + c, boxRow + w);
    }
  }
}

}  // namespace fallorix
