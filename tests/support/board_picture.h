#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board_text.h"
#include "game_state.h"

namespace fallorix::testing {

// Rows of a picture that follow one another, from row `top` down.
struct RowsFrom {
  int top;
  std::initializer_list<std::string_view> rows;
};

// Throws what is wrong with a board or picture drawn in a test, so that the test stops there.
inline void ThrowIfWrong(const std::string& error) {
  if (!error.empty()) throw std::invalid_argument(error);
}

// A board drawn as only the rows that hold something, each run of them from its own top row, as
// board_text.h reads them. Every other row is empty.
inline GameState BoardFromRows(std::initializer_list<RowsFrom> runs) {
  GameState state;
  for (const RowsFrom& run : runs) ThrowIfWrong(ReadBoardRows(run.rows, run.top, state));
  return state;
}

// The same for all 15 rows, top row first.
inline GameState BoardFromPicture(std::initializer_list<std::string_view> rows) {
  GameState state;
  ThrowIfWrong(ReadWholeBoard(rows, state));
  return state;
}
inline GameState BoardFromPicture(const std::vector<std::string>& rows) {
  GameState state;
  ThrowIfWrong(ReadWholeBoard(rows, state));
  return state;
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
    std::string row(kBoardCols, kEmptyCell);
    for (int c = 0; c < kBoardCols; ++c) {
      if (state.Cell(c, r) != 0) row[c] = kSettledCell;
    }
    if (state.CurShape) {
      ForEachPieceCell(*state.CurShape, state.CurRot, state.CurCol, state.CurRow,
                       [&](int col, int cellRow) {
                         if (cellRow == r && col >= 0 && col < kBoardCols) row[col] = kPieceCell;
                       });
    }
    out += row + "\n";
  }
  return out;
}

// A whole picture from its 15 rows, top row first.
inline std::string Picture(std::initializer_list<std::string_view> rows) {
  ThrowIfWrong(WholeBoardError(rows.size()));
  std::string out;
  int r = 0;
  for (std::string_view row : rows) {
    ThrowIfWrong(RowError(row, r++, true));
    out += std::string(row) + "\n";
  }
  return out;
}

// A whole picture from the runs of rows that hold something, every other row empty.
inline std::string PictureOfRows(std::initializer_list<RowsFrom> runs) {
  std::vector<std::string> picture(kBoardRows, std::string(kBoardCols, kEmptyCell));
  for (const RowsFrom& run : runs) {
    ThrowIfWrong(RowsFitError(run.top, run.rows.size()));
    int r = run.top;
    for (std::string_view row : run.rows) {
      ThrowIfWrong(RowError(row, r, true));
      picture[r++] = row;
    }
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
