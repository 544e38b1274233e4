/*
 * Holds the piece table and the queries on it to values written out by hand: filled extents, byte
 * layout, cell counts, repeated rotations, and empty rows and columns. The tests only read the
 * table, directly or through the queries, so they share no changing state and need no order.
 */
#include "pieces.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fallorix {
namespace {

struct Extent {
  // Inclusive box rows and columns, counted from 0, that bound the shape's filled cells.
  int firstRow, lastRow, firstCol, lastCol;
  bool operator==(const Extent&) const = default;
};

Extent ExtentOf(Shape shape, int rotation) {
  return {FirstFilledRow(shape, rotation), LastFilledRow(shape, rotation),
          FirstFilledCol(shape, rotation), LastFilledCol(shape, rotation)};
}

TEST(Pieces, ExtentsOfEveryBox) {
  // {rotations 0 and 2}, {rotations 1 and 3} for each shape.
  const Extent expected[kShapeCount][2] = {
      {{1, 1, 0, 3}, {0, 3, 1, 1}},  // bar
      {{0, 1, 0, 2}, {0, 2, 0, 1}},  // Z
      {{0, 1, 0, 2}, {0, 2, 0, 1}},  // S
      {{0, 1, 0, 1}, {0, 1, 0, 1}},  // square
      {{0, 1, 0, 2}, {0, 2, 0, 1}},  // J
      {{0, 1, 0, 2}, {0, 2, 0, 1}},  // L
      {{0, 1, 0, 2}, {0, 2, 0, 1}},  // T
      {{0, 0, 0, 1}, {0, 1, 0, 0}},  // domino
  };
  for (int s = 0; s < kShapeCount; ++s) {
    for (int r = 0; r < kRotationCount; ++r) {
      // A half turn changes the cells of J, L and T but not their extent, so rotations 0 and 2
      // share one entry and 1 and 3 the other.
      EXPECT_EQ(ExtentOf(ShapeAt(s), r), expected[s][r % 2]) << "shape " << s << " rotation " << r;
    }
  }
}

TEST(Pieces, TableIsStoredShapeRotationColumnRow) {
  unsigned char bytes[512];
  static_assert(sizeof(Pieces) == sizeof(bytes));
  std::memcpy(bytes, &Pieces, sizeof(bytes));
  // Shapes are 64 bytes apart, rotations 16 and columns 4, so at(4, 1, 1, 2) reads byte 256 + 16 +
  // 4 + 2 = 278.
  auto at = [&](int s, int r, int c, int w) { return bytes[64 * s + 16 * r + 4 * c + w]; };
  // The J's rotation 1 is .X.. / .X.. / XX.. : column 0 holds only row 2, column 1 rows 0 to 2.
  EXPECT_EQ(at(4, 1, 0, 0), 0);
  EXPECT_EQ(at(4, 1, 0, 2), 1);
  EXPECT_EQ(at(4, 1, 1, 0), 1);
  EXPECT_EQ(at(4, 1, 1, 2), 1);
  EXPECT_EQ(at(4, 1, 2, 2), 0);
  // The horizontal bar lies in row 1 of every column.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(at(0, 0, c, 1), 1);
  // Cells must be 0 or 1, because the next test counts them by adding them up.
  for (unsigned char b : bytes) EXPECT_LE(b, 1);
}

TEST(Pieces, CellCountsAndRepeatedRotations) {
  for (int s = 0; s < kShapeCount; ++s) {
    for (int r = 0; r < kRotationCount; ++r) {
      int cells = 0;
      for (const auto& column : Pieces[s][r]) {
        for (auto cell : column) cells += cell;
      }
      EXPECT_EQ(cells, s == 7 ? 2 : 4) << "shape " << s << " rotation " << r;
    }
  }
  // These shapes look the same after a half turn; of them, only the square also survives a quarter
  // turn.
  for (int s : {0, 1, 2, 3, 7}) {
    EXPECT_EQ(Pieces[s][0], Pieces[s][2]) << "shape " << s;
    EXPECT_EQ(Pieces[s][1], Pieces[s][3]) << "shape " << s;
  }
  EXPECT_EQ(Pieces[3][0], Pieces[3][1]);
  for (int s : {4, 5, 6}) {
    for (int r = 0; r < kRotationCount; ++r) {
      // The remainder pairs rotation 3 with rotation 0.
      EXPECT_NE(Pieces[s][r], Pieces[s][(r + 1) % 4]) << "shape " << s << " rotation " << r;
    }
  }
}

TEST(Pieces, RowAndColumnQueries) {
  // The bar fills box row 1 when flat and box column 1 when upright, so row 0 or column 0 of its
  // box is empty.
  EXPECT_TRUE(PieceRowEmpty(Shape::Bar, 0, 0));
  EXPECT_FALSE(PieceRowEmpty(Shape::Bar, 0, 1));
  EXPECT_TRUE(PieceColEmpty(Shape::Bar, 1, 0));
  EXPECT_FALSE(PieceColEmpty(Shape::Bar, 1, 1));
  EXPECT_FALSE(PieceRowEmpty(Shape::L, 2, 0));  // ..X.
  EXPECT_TRUE(PieceColEmpty(Shape::L, 2, 3));
  EXPECT_FALSE(PieceColEmpty(Shape::L, 2, 2));
}

}  // namespace
}  // namespace fallorix
