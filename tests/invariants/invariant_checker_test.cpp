#include "invariant_checker.h"

#include <gtest/gtest.h>

#include <functional>

#include "board_picture.h"
#include "checked_game.h"
#include "scripted_random.h"

namespace fallorix::invariants {
namespace {

using testing::BoardFromRows;
using testing::ScriptedRandom;
using testing::WithPiece;

// States the rules must never leave behind; after any event the checker must name what is wrong.
TEST(InvariantChecker, NamesEveryBrokenRuleOfAState) {
  struct Case {
    const char* name;
    std::function<void(GameState&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"cell value 2", [](GameState& s) { s.Cell(0, 14) = 2; }, "only 0 and 1"},
      {"piece past the right wall", [](GameState& s) { s.CurCol = 9; }, "lie on the board"},
      {"piece below the floor", [](GameState& s) { s.CurRow = 14; }, "lie on the board"},
      {"piece over a settled cell", [](GameState& s) { s.Cell(4, 6) = 1; }, "covers a settled"},
      {"odd score", [](GameState& s) { s.Score = 5; }, "Score must be"},
      {"points for no row", [](GameState& s) { s.Score = 10; }, "Score must be"},
      {"full row left",
       [](GameState& s) {
         for (int c = 0; c < kBoardCols; ++c) s.Cell(c, 12) = 1;
       },
       "row 12 is full"},
      {"no shape", [](GameState& s) { s.CurShape.reset(); }, "catalogue"},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    CheckedGame game(random);
    ASSERT_TRUE(game.Start()) << game.Violation();
    GameState state = WithPiece(GameState{}, Shape::Square, 0, 3, 5);  // a square in the open
    c.spoil(state);
    game.Restore(state);
    EXPECT_FALSE(game.Apply(Event::Wait(1))) << c.name;
    EXPECT_NE(game.Violation().find(c.message), std::string::npos)
        << c.name << ": " << game.Violation();
  }
}

TEST(InvariantChecker, FullTopRowGoesWithALowerRowAndOtherwiseEndsTheGame) {
  const GameState topAndBottom = BoardFromRows({{0, {"##########"}}, {14, {".#########"}}});
  const GameState topOnly = BoardFromRows({{0, {"##########"}}});
  struct Case {
    GameState board;
    long rows;
    long gamesOver;
  };
  for (const Case& c : {Case{topAndBottom, 2, 0}, Case{topOnly, 0, 1}}) {
    ScriptedRandom random;
    random.QueuePiece(Shape::Square, 0);  // the first piece, replaced below
    random.QueuePiece(Shape::Domino, 0);  // drawn when the domino settles
    random.QueuePiece(Shape::Square, 0);  // a new game's first piece, if the game ends
    CheckedGame game(random);
    ASSERT_TRUE(game.Start()) << game.Violation();
    // A vertical domino resting in column 0, rows 13 and 14.
    game.Restore(WithPiece(c.board, Shape::Domino, 1, 0, 13));
    EXPECT_TRUE(game.Apply(Event::Tick())) << game.Violation();
    EXPECT_EQ(game.Stats().rowsCleared, c.rows);
    EXPECT_EQ(game.Stats().gamesOver, c.gamesOver);
  }
}

}  // namespace
}  // namespace fallorix::invariants
