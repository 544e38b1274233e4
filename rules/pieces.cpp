/*
 * Turns hand-drawn pictures of the pieces into a constant table and answers questions about it:
 * which cells a rotation fills and how far they reach inside the box. The pictures are read row by
 * row but stored column first, so readers index [column][row]. The four extent functions scan with
 * PieceRowEmpty or PieceColEmpty, which fetch their box through BoxOf, where shape and rotation
 * are asserted.
 */
#include "pieces.h"

#include <cassert>
#include <string_view>

namespace fallorix {
namespace {

// A box drawn as its four rows from the top, each row its four columns from the left.
consteval PieceBox Box(std::string_view r0, std::string_view r1, std::string_view r2,
                       std::string_view r3) {
  const std::array<std::string_view, kBoxSize> rows{r0, r1, r2, r3};
  PieceBox box{};
  for (int row = 0; row < kBoxSize; ++row) {
    for (int col = 0; col < kBoxSize; ++col) {
      // This line swaps the axes: in the first Z box, row 1 is ".XX.", which sets box[1][1] and
      // box[2][1].
      box[col][row] = rows[row][col] == 'X' ? 1 : 0;
    }
  }
  return box;
}

// The order must match the Shape enum, whose value is the index here. Shapes that look alike after
// a half turn repeat their boxes, so each shape has four rotations and turning needs no special
// case.
constexpr PieceTable kPieces{{
    // 0: bar
    {Box("....", "XXXX", "....", "...."), Box(".X..", ".X..", ".X..", ".X.."),
     Box("....", "XXXX", "....", "...."), Box(".X..", ".X..", ".X..", ".X..")},
    // 1: Z
    {Box("XX..", ".XX.", "....", "...."), Box(".X..", "XX..", "X...", "...."),
     Box("XX..", ".XX.", "....", "...."), Box(".X..", "XX..", "X...", "....")},
    // 2: S
    {Box(".XX.", "XX..", "....", "...."), Box("X...", "XX..", ".X..", "...."),
     Box(".XX.", "XX..", "....", "...."), Box("X...", "XX..", ".X..", "....")},
    // 3: square
    {Box("XX..", "XX..", "....", "...."), Box("XX..", "XX..", "....", "...."),
     Box("XX..", "XX..", "....", "...."), Box("XX..", "XX..", "....", "....")},
    // 4: J
    {Box("XXX.", "..X.", "....", "...."), Box(".X..", ".X..", "XX..", "...."),
     Box("X...", "XXX.", "....", "...."), Box("XX..", "X...", "X...", "....")},
    // 5: L
    {Box("XXX.", "X...", "....", "...."), Box("XX..", ".X..", ".X..", "...."),
     Box("..X.", "XXX.", "....", "...."), Box("X...", "X...", "XX..", "....")},
    // 6: T
    {Box(".X..", "XXX.", "....", "...."), Box("X...", "XX..", "X...", "...."),
     Box("XXX.", ".X..", "....", "...."), Box(".X..", "XX..", ".X..", "....")},
    // 7: domino
    {Box("XX..", "....", "....", "...."), Box("X...", "X...", "....", "...."),
     Box("XX..", "....", "....", "...."), Box("X...", "X...", "....", "....")},
}};

static_assert(sizeof(kPieces) == 512, "the catalogue is 8 x 4 x 4 x 4 bytes");

}  // namespace

// A separate copy with external linkage for users of the header; BoxOf reads kPieces itself.
const PieceTable Pieces = kPieces;

// The reference points into the static table, so it stays valid for the whole run.
const PieceBox& BoxOf(Shape shape, int rotation) {
  assert(IndexOf(shape) >= 0 && IndexOf(shape) < kShapeCount && rotation >= 0 &&
         rotation < kRotationCount);
  return kPieces[IndexOf(shape)][rotation];
}

bool PieceRowEmpty(Shape shape, int rotation, int row) {
  const PieceBox& box = BoxOf(shape, rotation);
  for (int col = 0; col < kBoxSize; ++col) {
    if (box[col][row] != 0) return false;
  }
  return true;
}

bool PieceColEmpty(Shape shape, int rotation, int column) {
  const PieceBox& box = BoxOf(shape, rotation);
  for (int row = 0; row < kBoxSize; ++row) {
    if (box[column][row] != 0) return false;
  }
  return true;
}

// Every box has at least one filled cell, so each scan stops inside the box.
int FirstFilledRow(Shape shape, int rotation) {
  int row = 0;
  while (PieceRowEmpty(shape, rotation, row)) ++row;
  return row;
}

int LastFilledRow(Shape shape, int rotation) {
  int row = kBoxSize - 1;
  while (PieceRowEmpty(shape, rotation, row)) --row;
  return row;
}

// The result may exceed 0: the upright bar gives 1, so it touches the left wall when its box is at
// column -1.
int FirstFilledCol(Shape shape, int rotation) {
  int col = 0;
  while (PieceColEmpty(shape, rotation, col)) ++col;
  return col;
}

int LastFilledCol(Shape shape, int rotation) {
  int col = kBoxSize - 1;
  while (PieceColEmpty(shape, rotation, col)) --col;
  return col;
}

}  // namespace fallorix
