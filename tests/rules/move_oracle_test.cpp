// Every shift, turn and fall of every piece in every place it can be, on a few boards, against a
// brute-force oracle that moves the cells and looks at them directly.
#include <gtest/gtest.h>

#include <vector>

#include "board_picture.h"
#include "fake_window.h"
#include "game.h"
#include "keys.h"
#include "placement_oracle.h"
#include "scripted_random.h"

namespace fallorix {
namespace {

using testing::BoardFromBottomRows;
using testing::BoardFromRows;
using testing::FakeWindow;
using testing::Picture;
using testing::ScriptedRandom;

using testing::Fits;

// Gives four boards: an empty one, a ragged pile with loose cells above it, a walled shaft with
// ledges and notches, and checkerboard bands. Between them a move can be stopped by a wall, the
// floor or settled cells.
std::vector<GameState> Boards() {
  return {
      GameState{},
      BoardFromBottomRows({
          "....#.....",
          "..........",
          "..#.......",
          "..........",
          ".......#..",
          "..........",
          "#.........",
          ".....#....",
          "..........",
          "##.####.##",
          "#.###.####",
      }),
      BoardFromBottomRows({
          "#........#",
          "#........#",
          "#..#..#..#",
          "#........#",
          "##......##",
          "#........#",
          "#.#....#.#",
          "#........#",
          "###....###",
          "####..####",
      }),
      BoardFromRows(
          {{2, {"#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#"}}, {14, {".#.#.#.#.#"}}}),
  };
}

TEST(MoveOracle, ShiftTurnAndFallAgreeWithTheCells) {
  FakeWindow window;
  ScriptedRandom random;
  Game game(window, random);
  // Keys do nothing before a first game, so one is started here; Restore then swaps in each
  // placement.
  game.NewGame();
  int placements = 0;
  for (const GameState& board : Boards()) {
    for (Shape shape : kShapes) {
      for (int rot = 0; rot < kRotationCount; ++rot) {
        // Starts at -3, the leftmost place where a box four cells wide still overlaps the board;
        // an upright bar in column 0, for example, has its box at -1.
        for (int col = -3; col < kBoardCols; ++col) {
          for (int row = -3; row < kBoardRows; ++row) {
            if (!Fits(board, shape, rot, col, row)) continue;
            ++placements;
            GameState start = board;
            start.CurShape = shape;
            start.CurRot = rot;
            start.CurCol = col;
            start.CurRow = row;
            const std::string where = Picture(start);

            // Restoring inside the loop makes the right shift start from the original column and
            // not from where the left shift ended.
            for (int dir : {-1, +1}) {
              game.Restore(start);
              game.KeyDown(dir < 0 ? Key::Left : Key::Right);
              const bool moves = Fits(board, shape, rot, col + dir, row);
              ASSERT_EQ(game.State().CurCol, moves ? col + dir : col) << "shift " << dir << "\n"
                                                                      << where;
            }

            game.Restore(start);
            game.KeyDown(Key::Up);
            // The turn wraps, so rotation 3 is checked against rotation 0.
            const int next = (rot + 1) % kRotationCount;
            ASSERT_EQ(game.State().CurRot, Fits(board, shape, next, col, row) ? next : rot)
                << "turn\n"
                << where;

            game.Restore(start);
            game.Tick();
            const bool falls = Fits(board, shape, rot, col, row + 1);
            // Copied before the dismissal below, which may replace the state the tick left.
            const GameState after = game.State();
            // A piece drawn over the pile ends the game; the next placement is a new game's.
            game.MessageDismissed();
            // The row alone does not prove a fall, since a newly drawn piece could also be at row
            // + 1, so the settled cells and the shape must be unchanged too.
            const bool fell =
                after.Board == board.Board && after.CurShape == shape && after.CurRow == row + 1;
            ASSERT_EQ(fell, falls) << "fall\n" << where;
          }
        }
      }
    }
  }
  // Fails if the oracle rejects nearly every placement, when the loops would pass with hardly
  // anything checked.
  EXPECT_GT(placements, 3000);
}

}  // namespace
}  // namespace fallorix
