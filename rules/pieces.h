#pragma once

#include <array>
#include <cstdint>

namespace fallorix {

inline constexpr int kShapeCount = 8;
inline constexpr int kRotationCount = 4;
inline constexpr int kBoxSize = 4;

// The eight shapes, in the catalogue's order: the random source's draw of 0 to 7 names one.
enum class Shape : std::uint8_t { Bar, Z, S, Square, J, L, T, Domino };

constexpr int IndexOf(Shape shape) {
  return static_cast<int>(shape);
}
inline constexpr std::array<Shape, kShapeCount> kShapes{
    Shape::Bar, Shape::Z, Shape::S, Shape::Square, Shape::J, Shape::L, Shape::T, Shape::Domino};

// The shape of catalogue index `index`, 0 to kShapeCount - 1.
constexpr Shape ShapeAt(int index) {
  return static_cast<Shape>(index);
}

// One rotation of one shape: four columns of four rows, [column][row], 1 for a filled cell.
using PieceBox = std::array<std::array<std::uint8_t, kBoxSize>, kBoxSize>;
using PieceTable = std::array<std::array<PieceBox, kRotationCount>, kShapeCount>;

// The catalogue, indexed [shape][rotation][column][row]; rotation r + 1 is rotation r turned a
// quarter turn clockwise. Defined in pieces.cpp from pictures of each box.
extern const PieceTable Pieces;

// One rotation of one shape from the catalogue.
const PieceBox& BoxOf(Shape shape, int rotation);

bool PieceRowEmpty(Shape shape, int rotation, int row);
bool PieceColEmpty(Shape shape, int rotation, int column);

// The filled extent of a box, found by scanning inwards from its edges.
int FirstFilledRow(Shape shape, int rotation);
int LastFilledRow(Shape shape, int rotation);
int FirstFilledCol(Shape shape, int rotation);
int LastFilledCol(Shape shape, int rotation);

}  // namespace fallorix
