#pragma once

#include <array>
#include <cstdint>

namespace fallorix {

inline constexpr int kShapeCount = 8;
inline constexpr int kRotationCount = 4;
inline constexpr int kBoxSize = 4;

// One rotation of one shape: four columns of four rows, [column][row], 1 for a filled cell.
using PieceBox = std::array<std::array<std::uint8_t, kBoxSize>, kBoxSize>;
using PieceTable = std::array<std::array<PieceBox, kRotationCount>, kShapeCount>;

// The catalogue, indexed [shape][rotation][column][row]; rotation r + 1 is rotation r turned a
// quarter turn clockwise. Defined in pieces.cpp from pictures of each box.
extern const PieceTable Pieces;

bool PieceRowEmpty(int shape, int rotation, int row);
bool PieceColEmpty(int shape, int rotation, int column);

// The filled extent of a box, found by scanning inwards from its edges.
int FirstFilledRow(int shape, int rotation);
int LastFilledRow(int shape, int rotation);
int FirstFilledCol(int shape, int rotation);
int LastFilledCol(int shape, int rotation);

}  // namespace fallorix
