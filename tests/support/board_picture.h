#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game_state.h"

namespace fallorix::testing {

// Rows of a picture that follow one another, from row `top` down.
struct RowsFrom {
  int top;
  std::initializer_list<std::string_view> rows;
};

inline void CheckRowsFit(const RowsFrom& run) {
  if (run.top < 0 || run.top + static_cast<int>(run.rows.size()) > kBoardRows) {
    throw std::invalid_argument("a board has 15 rows");
  }
}

// A board drawn as only the rows that hold something, each run of them from its own top row, in
// 10 characters a row: '#' a settled cell, '.' an empty one (and in pictures of a whole game '@'
// a cell of the falling piece). Every other row is empty.
inline GameState BoardFromRows(std::initializer_list<RowsFrom> runs) {
  GameState state;
  for (const RowsFrom& run : runs) {
    CheckRowsFit(run);
    int r = run.top;
    for (std::string_view row : run.rows) {
      if (row.size() != kBoardCols) throw std::invalid_argument("a board row has 10 cells");
      for (int c = 0; c < kBoardCols; ++c) state.Cell(c, r) = row[c] == '#' ? 1 : 0;
      ++r;
    }
  }
  return state;
}

// The same for all 15 rows, top row first.
inline GameState BoardFromPicture(std::initializer_list<std::string_view> rows) {
  if (rows.size() != kBoardRows) throw std::invalid_argument("a board has 15 rows");
  return BoardFromRows({{0, rows}});
}

// The same for a picture of the bottom rows only, the bottom row last; every row above them is
// empty.
inline GameState BoardFromBottomRows(std::initializer_list<std::string_view> rows) {
  return BoardFromRows({{kBoardRows - static_cast<int>(rows.size()), rows}});
}

// The board of `state` with the falling piece put at (col, row).
inline GameState WithPiece(GameState state, Shape shape, int rotation, int col, int row) {
  state.CurShape = shape;
  state.CurRot = rotation;
  state.CurCol = col;
  state.CurRow = row;
  return state;
}

inline std::string Picture(const GameState& state) {
  std::string out;
  for (int r = 0; r < kBoardRows; ++r) {
    std::string row(kBoardCols, '.');
    for (int c = 0; c < kBoardCols; ++c) {
      if (state.Cell(c, r) != 0) row[c] = '#';
    }
    if (state.CurShape) {
      ForEachPieceCell(*state.CurShape, state.CurRot, state.CurCol, state.CurRow,
                       [&](int col, int cellRow) {
                         if (cellRow == r && col >= 0 && col < kBoardCols) row[col] = '@';
                       });
    }
    out += row + "\n";
  }
  return out;
}

inline std::string Picture(std::initializer_list<std::string_view> rows) {
  std::string out;
  for (std::string_view row : rows) out += std::string(row) + "\n";
  return out;
}

// A whole picture from the runs of rows that hold something, every other row empty.
inline std::string PictureOfRows(std::initializer_list<RowsFrom> runs) {
  std::vector<std::string> picture(kBoardRows, std::string(kBoardCols, '.'));
  for (const RowsFrom& run : runs) {
    CheckRowsFit(run);
    int r = run.top;
    for (std::string_view row : run.rows) picture[r++] = row;
  }
  std::string out;
  for (const std::string& row : picture) out += row + "\n";
  return out;
}

// A whole picture from its bottom rows, every row above them empty.
inline std::string PictureOfBottomRows(std::initializer_list<std::string_view> rows) {
  return PictureOfRows({{kBoardRows - static_cast<int>(rows.size()), rows}});
}

}  // namespace fallorix::testing
