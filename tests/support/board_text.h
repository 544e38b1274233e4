#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game_state.h"

namespace fallorix::testing {

// How every test writes a board as text: rows of 10 cells from the top, '#' a settled cell and
// '.' an empty one; a picture of a whole game also marks the falling piece's cells '@'. A whole
// board on one line, as a script or a command line gives it, is its 15 rows one after another,
// with or without a '/' between two rows.
inline constexpr char kSettledCell = '#';
inline constexpr char kEmptyCell = '.';
inline constexpr char kPieceCell = '@';

// What is wrong with `row` as row `r` of a board, or of a picture when `pieceCells` lets it mark
// the falling piece; empty when it is good.
inline std::string RowError(std::string_view row, int r, bool pieceCells = false) {
  const std::string where = "board row " + std::to_string(r) + " \"" + std::string(row) + "\"";
  if (row.size() != kBoardCols) {
    return where + " has " + std::to_string(row.size()) + " cells where a row has 10";
  }
  for (char cell : row) {
    if (cell != kSettledCell && cell != kEmptyCell && (!pieceCells || cell != kPieceCell)) {
      return where + " holds '" + cell + "' where a cell is '#' or '.'" +
             (pieceCells ? " or '@'" : "");
    }
  }
  return {};
}

// What is wrong with `count` rows from row `top`, when they do not lie on the board.
inline std::string RowsFitError(int top, std::size_t count) {
  if (top >= 0 && top + count <= static_cast<std::size_t>(kBoardRows)) return {};
  return std::to_string(count) + " rows from row " + std::to_string(top) +
         " do not lie within the board's 15 rows";
}

// What is wrong with `count` rows as the whole of a board.
inline std::string WholeBoardError(std::size_t count) {
  if (count == static_cast<std::size_t>(kBoardRows)) return {};
  return "a board has 15 rows, not " + std::to_string(count);
}

// Sets the settled cells of the rows from row `top` down in `board`; returns what is wrong with
// the rows, and then leaves `board` alone.
template <class Rows>
std::string ReadBoardRows(const Rows& rows, int top, GameState& board) {
  std::string error = RowsFitError(top, std::size(rows));
  int r = top;
  for (std::string_view row : rows) {
    if (error.empty()) error = RowError(row, r++);
  }
  if (!error.empty()) return error;
  r = top;
  for (std::string_view row : rows) {
    for (int c = 0; c < kBoardCols; ++c) board.Cell(c, r) = row[c] == kSettledCell ? 1 : 0;
    ++r;
  }
  return {};
}

// The same for all 15 rows of a board, top row first.
template <class Rows>
std::string ReadWholeBoard(const Rows& rows, GameState& board) {
  // A row out of place is named before the count it throws off.
  std::string error;
  int r = 0;
  for (std::string_view row : rows) {
    if (error.empty() && r < kBoardRows) error = RowError(row, r++);
  }
  if (error.empty()) error = WholeBoardError(std::size(rows));
  return error.empty() ? ReadBoardRows(rows, 0, board) : error;
}

// The rows of a board written on one line: 10 cells each, the next row after a '/' or straight
// after the last cell. A '/' anywhere else is left in a row, for RowError to find.
inline std::vector<std::string_view> RowsOfLine(std::string_view line) {
  std::vector<std::string_view> rows;
  while (!line.empty()) {
    if (!rows.empty() && line.front() == '/') line.remove_prefix(1);
    rows.push_back(line.substr(0, kBoardCols));
    line.remove_prefix(rows.back().size());
  }
  return rows;
}

// Sets `board`'s settled cells from a whole board written on one line; returns what is wrong
// with the line, and then leaves `board` alone.
inline std::string ReadBoardLine(std::string_view line, GameState& board) {
  return ReadWholeBoard(RowsOfLine(line), board);
}

}  // namespace fallorix::testing
