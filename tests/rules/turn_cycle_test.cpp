#include <gtest/gtest.h>

#include "board_picture.h"
#include "fake_window.h"
#include "game.h"
#include "scripted_random.h"

namespace fallorix {
namespace {

using testing::BoardFromPicture;
using testing::FakeWindow;
using testing::Picture;
using testing::ScriptedRandom;
using testing::WithPiece;

class TurnCycle : public ::testing::Test {
 protected:
  // Starts a game whose first piece is the given one, then clears the record.
  void Start(int shape, int rotation) {
    random.QueuePiece(shape, rotation);
    game.NewGame();
    window.ClearCalls();
  }
  // Puts a prepared board under the running game with the falling piece where given.
  void Place(GameState board, int shape, int rotation, int col, int row) {
    board = WithPiece(board, shape, rotation, col, row);
    board.Score = game.State().Score;
    game.Restore(board);
  }

  FakeWindow window;
  ScriptedRandom random;
  Game game{window, random};
};

TEST_F(TurnCycle, NewGameResetsDrawsAndStartsTheFall) {
  random.QueuePiece(3, 0);
  game.NewGame();
  EXPECT_EQ(window.calls, (std::vector<std::string>{"caption Score: 0", "redraw", "start 800"}));
  EXPECT_EQ(random.reseeds, 2);  // once for the game, once for the piece
  EXPECT_TRUE(game.Timer().Enabled());
  const GameState& s = game.State();
  EXPECT_EQ(s.Board, GameState{}.Board);
  EXPECT_EQ(s.CurShape, 3);
  EXPECT_EQ(s.CurCol, 3);
  EXPECT_EQ(s.CurRow, 0);
}

TEST_F(TurnCycle, EveryNewPieceHasItsTopRowInRowZeroFromColumnThree) {
  for (int shape = 0; shape < kShapeCount; ++shape) {
    for (int rotation = 0; rotation < kRotationCount; ++rotation) {
      Start(shape, rotation);
      const GameState& s = game.State();
      EXPECT_EQ(s.CurShape, shape);
      EXPECT_EQ(s.CurRot, rotation);
      EXPECT_EQ(s.CurCol, 3);
      EXPECT_EQ(s.CurRow, shape == 0 && rotation % 2 == 0 ? -1 : 0);
      int top = kBoardRows, left = kBoardCols, right = -1;
      ForEachPieceCell(s.CurShape, s.CurRot, s.CurCol, s.CurRow, [&](int col, int row) {
        top = std::min(top, row);
        left = std::min(left, col);
        right = std::max(right, col);
      });
      EXPECT_EQ(top, 0) << "shape " << shape << " rotation " << rotation;
      EXPECT_GE(left, 3);
      EXPECT_LE(right, 6);
    }
  }
}

TEST_F(TurnCycle, SquareFallsThirteenTicksAndSettlesOnTheFourteenth) {
  Start(3, 0);
  random.QueuePiece(6, 2);
  for (int i = 1; i <= 13; ++i) {
    window.Advance(game, 800);
    ASSERT_EQ(game.State().CurRow, i);
    ASSERT_EQ(game.State().CurShape, 3);
  }
  window.Advance(game, 800);
  EXPECT_EQ(window.ticks, 14);
  EXPECT_EQ(game.State().CurShape, 6);
  EXPECT_EQ(game.State().CurRow, 0);
  EXPECT_EQ(Picture(game.State()), Picture({
                                       "...@@@....",
                                       "....@.....",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "..........",
                                       "...##.....",
                                       "...##.....",
                                   }));
  // Each tick redraws once; the settling tick redraws in NextPiece as well.
  EXPECT_EQ(window.redraws, 15);
}

TEST_F(TurnCycle, FourRowsAtOnceScoreFortyWithACaptionPerRow) {
  Start(3, 0);
  Place(BoardFromPicture({
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "....#.....",
            ".#########",
            ".#########",
            ".#########",
            ".#########",
        }),
        0, 1, -1, 11);  // a vertical bar in column 0, rows 11 to 14
  random.QueuePiece(3, 0);
  window.Tick(game);
  EXPECT_EQ(window.captions,
            (std::vector<std::string>{"Score: 10", "Score: 20", "Score: 30", "Score: 40"}));
  EXPECT_EQ(game.State().Score, 40);
  GameState expected = BoardFromPicture({
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "....#.....",
  });
  EXPECT_EQ(game.State().Board, expected.Board) << Picture(game.State());
}

TEST_F(TurnCycle, ClearingMovesTheRowsAboveDownAndEmptiesRowZero) {
  Start(3, 0);
  Place(BoardFromPicture({
            "#.#.#.#.#.",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            ".#........",
            ".#########",
            ".#########",
        }),
        7, 1, 0, 11);  // a vertical domino in column 0, rows 11 and 12
  random.QueuePiece(1, 0);
  window.Tick(game);
  window.Tick(game);
  EXPECT_EQ(game.State().CurRow, 13);
  window.Tick(game);  // settles: rows 13 and 14 are full
  EXPECT_EQ(game.State().Score, 20);
  GameState expected = BoardFromPicture({
      "..........",
      "..........",
      "#.#.#.#.#.",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      ".#........",
  });
  EXPECT_EQ(game.State().Board, expected.Board) << Picture(game.State());
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(TurnCycle, AFullTopRowAloneStaysAndEndsTheGame) {
  Start(3, 0);
  Place(BoardFromPicture({
            "##########",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
        }),
        3, 0, 0, 13);
  game.Restore([&] {
    GameState s = game.State();
    s.Score = 30;
    return s;
  }());
  random.QueuePiece(7, 0);
  GameState atMessage;
  bool enabledAtMessage = true;
  int redrawsAtMessage = 0;
  window.onMessage = [&] {
    atMessage = game.State();
    enabledAtMessage = game.Timer().Enabled();
    redrawsAtMessage = window.redraws;
  };
  random.QueuePiece(2, 0);  // the first piece of the next game
  window.Tick(game);

  ASSERT_EQ(window.messages, (std::vector<std::string>{"Game Over\r\nTotal Score: 30"}));
  EXPECT_FALSE(enabledAtMessage);
  EXPECT_EQ(redrawsAtMessage, 2);  // the new piece was painted over the full row first
  EXPECT_EQ(atMessage.CurShape, 7);
  EXPECT_EQ(atMessage.Cell(4, 0), 1);  // the full row 0 was not cleared
  EXPECT_EQ(atMessage.Score, 30);
  // Dismissing the box started the next game.
  EXPECT_EQ(game.State().Board, GameState{}.Board);
  EXPECT_EQ(game.State().Score, 0);
  EXPECT_EQ(game.State().CurShape, 2);
  EXPECT_EQ(window.captions.back(), "Score: 0");
  EXPECT_EQ(window.calls.back(), "start 800");
  EXPECT_TRUE(game.Timer().Enabled());
  EXPECT_EQ(game.Timer().Interval(), 800);
}

TEST_F(TurnCycle, AFullTopRowIsClearedWhenARowBelowIsClearedWithIt) {
  Start(3, 0);
  Place(BoardFromPicture({
            "##########",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            ".#########",
        }),
        7, 1, 0, 13);  // a vertical domino fills the gap in row 14
  random.QueuePiece(4, 0);
  window.Tick(game);
  EXPECT_EQ(game.State().Score, 20);
  EXPECT_EQ(window.captions, (std::vector<std::string>{"Score: 10", "Score: 20"}));
  GameState expected = BoardFromPicture({
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
      "#.........",
  });
  EXPECT_EQ(game.State().Board, expected.Board) << Picture(game.State());
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(TurnCycle, APieceThatLandsOnSettledCellsSettlesOnTheNextTick) {
  Start(3, 0);
  Place(BoardFromPicture({
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "..........",
            "....#.....",
            "....#.....",
        }),
        6, 2, 3, 10);  // a T pointing down, its stem over the column at 4
  random.QueuePiece(3, 0);
  window.Tick(game);
  EXPECT_EQ(game.State().CurRow, 11);  // now resting: the stem is in row 12
  EXPECT_EQ(game.State().CurShape, 6);
  window.Tick(game);
  EXPECT_EQ(game.State().CurShape, 3);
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
  Start(3, 0);
  game.KeyDown(Key::Pause);
  window.ClearCalls();
  const GameState before = game.State();
  game.Tick();
  EXPECT_EQ(game.State(), before);
  EXPECT_TRUE(window.calls.empty());
}

}  // namespace
}  // namespace fallorix
