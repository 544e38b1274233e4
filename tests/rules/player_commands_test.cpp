/*
 * Presses keys on a Game and checks what they do to the falling piece, the window and the fall
 * timer. The fixture starts a game with a scripted square and clears the window's call log;
 * several tests then restore a chosen piece and board before pressing. Falls are driven by hand,
 * through the fake window's Tick and Advance, so the tests can check the state just before and
 * just after one.
 */
#include <gtest/gtest.h>

#include "board_picture.h"
#include "fake_window.h"
#include "game.h"
#include "keys.h"
#include "scripted_random.h"

namespace fallorix {
namespace {

using testing::BoardFromBottomRows;
using testing::FakeWindow;
using testing::Picture;
using testing::ScriptedRandom;
using testing::WithPiece;

class PlayerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Queued before NewGame, which draws the first piece; the log is cleared last so that a test
    // sees only calls made after the start.
    random.QueuePiece(Shape::Square, 0);
    game.NewGame();
    window.ClearCalls();
  }
  void Place(Shape shape, int rotation, int col, int row, GameState board = {}) {
    game.Restore(WithPiece(board, shape, rotation, col, row));
  }
  void Press(Key key) { game.KeyDown(key); }

  // The window and the random source are declared before the game because members are built in
  // that order and the game's constructor takes both.
  FakeWindow window;
  ScriptedRandom random;
  Game game{window, random};
};

TEST_F(PlayerCommands, ArrowsShiftAndTurnOneStepPerPressAndRedraw) {
  Place(Shape::T, 0, 4, 5);
  Press(Key::Left);
  EXPECT_EQ(game.State().CurCol, 3);
  Press(Key::Right);
  Press(Key::Right);
  EXPECT_EQ(game.State().CurCol, 5);
  Press(Key::Up);
  EXPECT_EQ(game.State().CurRot, 1);
  EXPECT_EQ(window.redraws, 4);
  EXPECT_EQ(game.State().CurRow, 5);
}

// The windows drop every other key, but a value that names none of the five still changes nothing.
TEST_F(PlayerCommands, AValueNamingNoKeyDoesNothing) {
  const GameState before = game.State();
  // Starting one past Down covers only unnamed values as long as Down has the highest value of the
  // five keys.
  for (int code = static_cast<int>(Key::Down) + 1; code <= 0xFFFF; ++code) {
    Press(static_cast<Key>(code));
  }
  EXPECT_EQ(game.State(), before);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_TRUE(game.Timer().Enabled());
}

TEST_F(PlayerCommands, WallsRefuseTheShiftButStillRedraw) {
  struct Case {
    Shape shape;
    int rotation, col;
    Key key;
  };
  // The col values place the box, not the cells: an upright bar fills box column 1, so -1 puts it
  // in board column 0 and 8 puts it in column 9.
  const Case cases[] = {
      {Shape::Bar, 1, -1, Key::Left},  // vertical bar in column 0
      {Shape::Bar, 1, 8, Key::Right},  // vertical bar in column 9
      {Shape::Bar, 0, 0, Key::Left},   // horizontal bar in columns 0 to 3
      {Shape::Bar, 0, 6, Key::Right},  // horizontal bar in columns 6 to 9
      {Shape::Domino, 1, 9, Key::Right},  // vertical domino in column 9
      {Shape::J, 0, 7, Key::Right},  // J in columns 7 to 9
  };
  for (const Case& c : cases) {
    Place(c.shape, c.rotation, c.col, 5);
    // Restoring comes first and is cleared from the log, so the single redraw below belongs to the
    // key press.
    window.ClearCalls();
    Press(c.key);
    EXPECT_EQ(game.State().CurCol, c.col) << "shape " << IndexOf(c.shape) << " col " << c.col;
    EXPECT_EQ(window.calls, (std::vector<std::string>{"redraw"}));
  }
}

TEST_F(PlayerCommands, BarTurnsOnlyWhereItsOtherFormFits) {
  struct Case {
    const char* where;
    int rotation, col, row;
    bool turns;
  };
  // The box stays put in a turn. A flat bar at row 11 lies in row 12 and stands up over rows 11 to
  // 14, the last row; at row 12 it would need row 15. An upright bar at col 6 lies down over
  // columns 6 to 9, while col 7 would need column 10.
  const Case cases[] = {
      {"horizontal, just drawn", 0, 3, -1, false}, {"horizontal, one row down", 0, 3, 0, true},
      {"horizontal in row 12", 0, 3, 11, true},    {"horizontal in row 13", 0, 3, 12, false},
      {"horizontal in row 14", 0, 3, 13, false},   {"vertical in column 0", 1, -1, 5, false},
      {"vertical in column 7", 1, 6, 5, true},     {"vertical in column 8", 1, 7, 5, false},
      {"vertical in column 9", 1, 8, 5, false},
  };
  for (const Case& c : cases) {
    Place(Shape::Bar, c.rotation, c.col, c.row);
    window.ClearCalls();
    Press(Key::Up);
    // No wrap is needed, since the cases start only from rotations 0 and 1.
    EXPECT_EQ(game.State().CurRot, c.turns ? c.rotation + 1 : c.rotation) << c.where;
    EXPECT_EQ(game.State().CurCol, c.col) << c.where;
    EXPECT_EQ(game.State().CurRow, c.row) << c.where;
    EXPECT_EQ(window.redraws, 1) << c.where;
  }
  // Settled cells block a turn as walls do.
  GameState board;
  // Column 4, row 2 is clear of the flat bar in row 1 but in the way of the upright one, which
  // would fill column 4 from row 0 to row 3.
  board.Cell(4, 2) = 1;
  Place(Shape::Bar, 0, 3, 0, board);
  Press(Key::Up);
  EXPECT_EQ(game.State().CurRot, 0);
}

// A new flat bar has its box at row -1, so standing up would put a cell above the board; one fall
// brings the box to row 0 and the turn fits.
TEST_F(PlayerCommands, AJustDrawnBarTurnsAfterItsFirstFall) {
  game.Restore(GameState{});
  random.QueuePiece(Shape::Bar, 0);
  game.NewGame();
  Press(Key::Up);
  EXPECT_EQ(game.State().CurRot, 0);
  window.Tick(game);
  Press(Key::Up);
  EXPECT_EQ(game.State().CurRot, 1);
}

TEST_F(PlayerCommands, ARestingPieceShiftedOverAGapFallsOn) {
  const GameState board = BoardFromBottomRows({"...##.....", "...##....."});
  Place(Shape::Square, 0, 3, 11, board);  // the square rests on the settled square
  Press(Key::Right);
  EXPECT_EQ(game.State().CurCol, 4);  // still resting: column 4 is under it
  Press(Key::Right);
  EXPECT_EQ(game.State().CurCol, 5);
  // A resting piece settles only at a tick that cannot lower it, so the shifts before this tick
  // let it fall on, into rows 12 and 13 beside the pile.
  window.Tick(game);
  EXPECT_EQ(game.State().CurRow, 12);
  EXPECT_EQ(game.State().CurShape, Shape::Square);
  // A settled cell beside the piece blocks the shift.
  Press(Key::Left);
  EXPECT_EQ(game.State().CurCol, 5);
}

TEST_F(PlayerCommands, PauseStopsTheFallButNotTheCommands) {
  Press(Key::Pause);
  EXPECT_FALSE(game.Timer().Enabled());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"stop"}));
  // Far longer than any fall interval, so a timer still running would have moved the piece.
  window.Advance(game, 5000);
  EXPECT_EQ(game.State().CurRow, 0);
  Press(Key::Left);
  EXPECT_EQ(game.State().CurCol, 2);
  Press(Key::Down);  // sets the soft drop for later, starts nothing
  EXPECT_FALSE(window.Running());
  EXPECT_EQ(game.Timer().Interval(), 70);
  window.ClearCalls();
  Press(Key::Pause);  // resumes with a full interval of the current length
  EXPECT_EQ(window.calls, (std::vector<std::string>{"start 70"}));
  // One millisecond short of the interval, then the last one, shows that the resumed countdown is
  // a full 70 ms.
  window.Advance(game, 69);
  EXPECT_EQ(game.State().CurRow, 0);
  window.Advance(game, 1);
  EXPECT_EQ(game.State().CurRow, 1);
}

TEST_F(PlayerCommands, KeysBeforeTheFirstGameAreIgnored) {
  // A separate window and game are needed because SetUp has already started the fixture's.
  FakeWindow idle;
  ScriptedRandom none;
  Game fresh(idle, none);
  for (Key key : {Key::Pause, Key::Left, Key::Up, Key::Right, Key::Down}) fresh.KeyDown(key);
  EXPECT_EQ(fresh.State(), GameState{});
  EXPECT_TRUE(idle.calls.empty());
  EXPECT_FALSE(fresh.Timer().Enabled());
}

}  // namespace
}  // namespace fallorix
