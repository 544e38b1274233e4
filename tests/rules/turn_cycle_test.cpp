#include <gtest/gtest.h>

#include "board_picture.h"
#include "fake_window.h"
#include "game.h"
#include "scripted_random.h"

namespace fallorix {
namespace {

using testing::BoardFromBottomRows;
using testing::BoardFromRows;
using testing::FakeWindow;
using testing::Picture;
using testing::PictureOfRows;
using testing::ScriptedRandom;
using testing::WithPiece;

class TurnCycle : public ::testing::Test {
 protected:
  // Starts a game whose first piece is the given one, then clears the record.
  void Start(Shape shape, int rotation) {
    random.QueuePiece(shape, rotation);
    game.NewGame();
    window.ClearCalls();
  }
  // Puts a prepared board under the running game with the falling piece where given.
  void Place(GameState board, Shape shape, int rotation, int col, int row) {
    board = WithPiece(board, shape, rotation, col, row);
    board.Score = game.State().Score;
    game.Restore(board);
  }

  FakeWindow window;
  ScriptedRandom random;
  Game game{window, random};
};

TEST_F(TurnCycle, NewGameResetsDrawsAndStartsTheFall) {
  random.QueuePiece(Shape::Square, 0);
  game.NewGame();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"caption Score: 0", "redraw", "start 800"}));
  EXPECT_EQ(random.reseeds, 2);  // once for the game, once for the piece
  EXPECT_TRUE(game.Timer().Enabled());
  const GameState& s = game.State();
  EXPECT_EQ(s.Board, GameState{}.Board);
  EXPECT_EQ(s.CurShape, Shape::Square);
  EXPECT_EQ(s.CurCol, 3);
  EXPECT_EQ(s.CurRow, 0);
}

TEST_F(TurnCycle, EveryNewPieceHasItsTopRowInRowZeroFromColumnThree) {
  for (Shape shape : kShapes) {
    for (int rotation = 0; rotation < kRotationCount; ++rotation) {
      Start(shape, rotation);
      const GameState& s = game.State();
      EXPECT_EQ(s.CurShape, shape);
      EXPECT_EQ(s.CurRot, rotation);
      EXPECT_EQ(s.CurCol, 3);
      EXPECT_EQ(s.CurRow, shape == Shape::Bar && rotation % 2 == 0 ? -1 : 0);
      int top = kBoardRows, left = kBoardCols, right = -1;
      ForEachPieceCell(*s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
        top = std::min(top, row);
        left = std::min(left, col);
        right = std::max(right, col);
      });
      EXPECT_EQ(top, 0) << "shape " << IndexOf(shape) << " rotation " << rotation;
      EXPECT_GE(left, 3);
      EXPECT_LE(right, 6);
    }
  }
}

TEST_F(TurnCycle, SquareFallsThirteenTicksAndSettlesOnTheFourteenth) {
  Start(Shape::Square, 0);
  random.QueuePiece(Shape::T, 2);
  for (int i = 1; i <= 13; ++i) {
    window.Advance(game, 800);
    ASSERT_EQ(game.State().CurRow, i);
    ASSERT_EQ(game.State().CurShape, Shape::Square);
  }
  window.Advance(game, 800);
  EXPECT_EQ(window.ticks, 14);
  EXPECT_EQ(game.State().CurShape, Shape::T);
  EXPECT_EQ(game.State().CurRow, 0);
  EXPECT_EQ(Picture(game.State()),
            PictureOfRows({{0, {"...@@@....", "....@....."}}, {13, {"...##.....", "...##....."}}}));
  // Each tick redraws once; the settling tick redraws in NextPiece as well.
  EXPECT_EQ(window.redraws, 15);
}

// The tick that settles a piece takes out the full rows, ten points and a caption each, and the
// rows above come down. A full top row goes only with a full row below it: alone it leaves the
// next piece no room, and the game ends in a box with the fall timer off.
TEST_F(TurnCycle, SettlingClearsTheFullRowsOrEndsTheGame) {
  struct Piece {
    Shape shape;
    int rotation, col, row;
  };
  struct Case {
    const char* name;
    GameState before;  // the settled cells and the score so far
    Piece piece;       // falling, it settles with the last of `ticks`, a row a tick before that
    int ticks = 1;
    Shape next;       // the shape of the piece drawn as it settles
    GameState after;  // under the box, when the game ends
    std::vector<std::string> captions;
    std::string box = "";  // none while the game goes on
  };
  const auto scored = [](GameState state, int score) {
    state.Score = score;
    return state;
  };
  const Case cases[] = {
      {.name = "four rows at once, a vertical bar in column 0",
       .before = BoardFromBottomRows(
           {"....#.....", ".#########", ".#########", ".#########", ".#########"}),
       .piece = {Shape::Bar, 1, -1, 11},
       .next = Shape::Square,
       .after = scored(BoardFromBottomRows({"....#....."}), 40),
       .captions = {"Score: 10", "Score: 20", "Score: 30", "Score: 40"}},
      {.name = "the rows above come down and row 0 is left empty, a vertical domino in column 0",
       .before =
           BoardFromRows({{0, {"#.#.#.#.#."}}, {12, {".#........", ".#########", ".#########"}}}),
       .piece = {Shape::Domino, 1, 0, 11},
       .ticks = 3,
       .next = Shape::Z,
       .after = scored(BoardFromRows({{2, {"#.#.#.#.#."}}, {14, {".#........"}}}), 20),
       .captions = {"Score: 10", "Score: 20"}},
      {.name = "a full top row with a full row below, a vertical domino in its gap",
       .before = BoardFromRows({{0, {"##########"}}, {14, {".#########"}}}),
       .piece = {Shape::Domino, 1, 0, 13},
       .next = Shape::J,
       .after = scored(BoardFromBottomRows({"#........."}), 20),
       .captions = {"Score: 10", "Score: 20"}},
      {.name = "a full top row alone, a square in the bottom left corner",
       .before = scored(BoardFromRows({{0, {"##########"}}}), 30),
       .piece = {Shape::Square, 0, 0, 13},
       .next = Shape::Domino,
       .after =
           scored(BoardFromRows({{0, {"##########"}}, {13, {"##........", "##........"}}}), 30),
       .captions = {},
       .box = "Game Over\r\nTotal Score: 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Shape::Square, 0);
    const Piece& p = c.piece;
    game.Restore(WithPiece(c.before, p.shape, p.rotation, p.col, p.row));
    random.QueuePiece(c.next, 0);
    if (!c.box.empty()) random.QueuePiece(Shape::S, 0);  // the first piece of the next game
    for (int i = 1; i < c.ticks; ++i) {
      window.Tick(game);
      ASSERT_EQ(game.State().CurShape, p.shape);
      ASSERT_EQ(game.State().CurRow, p.row + i);
    }
    window.ClearCalls();
    window.Tick(game);

    EXPECT_EQ(window.captions, c.captions);
    if (c.box.empty()) {
      EXPECT_TRUE(window.messages.empty());
      EXPECT_FALSE(game.AwaitsDismissal());
      EXPECT_EQ(game.State().Board, c.after.Board) << Picture(game.State());
      EXPECT_EQ(game.State().Score, c.after.Score);
      EXPECT_EQ(game.State().CurShape, c.next);
      continue;
    }
    // The box is up and the game waits for it, the new piece painted over the board first.
    ASSERT_EQ(window.messages, (std::vector<std::string>{c.box}));
    EXPECT_TRUE(game.AwaitsDismissal());
    EXPECT_FALSE(game.Timer().Enabled());
    EXPECT_FALSE(window.Running());
    EXPECT_EQ(window.redraws, 2);
    const GameState atBox = game.State();
    EXPECT_EQ(atBox.CurShape, c.next);
    EXPECT_EQ(atBox.Board, c.after.Board) << Picture(atBox);  // the full top row stays
    EXPECT_EQ(atBox.Score, c.after.Score);
    // Dismissing the box starts the next game.
    game.MessageDismissed();
    EXPECT_FALSE(game.AwaitsDismissal());
    EXPECT_EQ(game.State().Board, GameState{}.Board);
    EXPECT_EQ(game.State().Score, 0);
    EXPECT_EQ(game.State().CurShape, Shape::S);
    EXPECT_EQ(window.calls.back(), "start 800");
    EXPECT_TRUE(game.Timer().Enabled());
    EXPECT_EQ(game.Timer().Interval(), 800);
  }
}

// While the game-over box is up the game waits for the player: no tick or key changes it, however
// it reaches the rules, and only the dismissal starts the next game, once.
TEST_F(TurnCycle, UnderTheGameOverBoxTicksAndKeysChangeNothing) {
  Start(Shape::Square, 0);
  Place(BoardFromRows({{1, {"...#......"}}}), Shape::Square, 0, 3, 13);
  random.QueuePiece(Shape::Square, 0);  // drawn over the settled cell in row 1
  random.QueuePiece(Shape::T, 0);       // the next game's first
  window.Tick(game);
  ASSERT_TRUE(game.AwaitsDismissal());
  const GameState atBox = game.State();
  window.ClearCalls();
  game.Tick();
  for (Key key : {Key::Pause, Key::Left, Key::Up, Key::Right, Key::Down, Key::Pause}) {
    game.KeyDown(key);
  }
  EXPECT_EQ(game.State(), atBox);
  EXPECT_TRUE(window.calls.empty()) << window.calls.front();
  EXPECT_FALSE(game.Timer().Enabled());

  game.MessageDismissed();
  EXPECT_EQ(game.State().CurShape, Shape::T);
  const GameState newGame = game.State();
  game.MessageDismissed();  // a second dismissal is not a second game
  EXPECT_EQ(game.State(), newGame);
  EXPECT_EQ(random.reseeds, 2 + 1 + 2);
}

TEST_F(TurnCycle, TheFirstGameStartsOnceHoweverOftenTheWindowIsSeen) {
  random.QueuePiece(Shape::L, 1);
  game.StartFirstGame();
  EXPECT_EQ(game.State().CurShape, Shape::L);
  game.KeyDown(Key::Left);
  const GameState first = game.State();
  game.StartFirstGame();
  EXPECT_EQ(game.State(), first);
}

TEST_F(TurnCycle, APieceThatLandsOnSettledCellsSettlesOnTheNextTick) {
  Start(Shape::Square, 0);
  // A T pointing down, its stem over the column at 4.
  Place(BoardFromBottomRows({"....#.....", "....#....."}), Shape::T, 2, 3, 10);
  random.QueuePiece(Shape::Square, 0);
  window.Tick(game);
  EXPECT_EQ(game.State().CurRow, 11);  // now resting: the stem is in row 12
  EXPECT_EQ(game.State().CurShape, Shape::T);
  window.Tick(game);
  EXPECT_EQ(game.State().CurShape, Shape::Square);
  EXPECT_EQ(game.State().Cell(4, 12), 1);
  EXPECT_EQ(game.State().Cell(3, 11), 1);
}

TEST_F(TurnCycle, ATickBeforeAnyGameIsIgnored) {
  game.Tick();
  EXPECT_EQ(game.State(), GameState{});
  EXPECT_TRUE(window.calls.empty());
}

// A tick already on its way when the fall timer stopped, here by the Pause key, is not the fall
// timer's: the piece stays where it is and nothing is drawn.
TEST_F(TurnCycle, ATickWhileTheFallTimerIsOffIsIgnored) {
  Start(Shape::Square, 0);
  game.KeyDown(Key::Pause);
  window.ClearCalls();
  const GameState before = game.State();
  game.Tick();
  EXPECT_EQ(game.State(), before);
  EXPECT_TRUE(window.calls.empty());
}

}  // namespace
}  // namespace fallorix
