/*
 * Plays script lines on a real game with a fake window and compares the game's state, the count of
 * redraws and the returned error text. A last test follows a real temporary file while it is being
 * written, without any game, to check how text is cut into lines.
 */
#include "scripted_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "board_picture.h"
#include "fake_window.h"
#include "game.h"
#include "script_file.h"

namespace fallorix::testing {
namespace {

// Thirteen empty rows over two nearly full ones, with gaps at column 9 of row 13 and column 2 of
// row 14.
constexpr const char* kPile =
    "........../........../........../........../........../........../........../........../"
    "........../........../........../........../........../#########./##.#######";

// The game is built on the window and the random source, and the player on the game, so the
// members must stay in this order. The second hook is left empty, which makes minimise-and-tick an
// error here.
class ScriptPlayerTest : public ::testing::Test {
 protected:
  FakeWindow window_;
  QueuedRandom random_;
  Game game_{window_, random_};
  ScriptPlayer player_{game_, random_, {[this] { window_.Redraw(); }, {}}};
};

TEST_F(ScriptPlayerTest, QueuedPiecesComeFirstAndTheClockAfterThem) {
  EXPECT_EQ(player_.Play("piece 0 1"), "");
  // The blanks around the step must not matter.
  EXPECT_EQ(player_.Play("  piece 7 3  "), "");
  game_.NewGame();
  EXPECT_EQ(game_.State().CurShape, Shape::Bar);
  EXPECT_EQ(game_.State().CurRot, 1);
  game_.NextPiece();
  EXPECT_EQ(game_.State().CurShape, Shape::Domino);
  EXPECT_EQ(game_.State().CurRot, 3);
  // Then the clock's: the game goes on with pieces of every kind.
  for (int i = 0; i < 8; ++i) {
    game_.NextPiece();
    // An empty optional compares less than any shape, so this also fails when there is no piece.
    EXPECT_GE(game_.State().CurShape, Shape::Bar);
  }
}

TEST_F(ScriptPlayerTest, RestoreSetsBoardAndPieceKeepsTheScoreAndRedraws) {
  game_.NewGame();
  game_.Restore(WithPiece(game_.State(), Shape::Bar, 0, 0, 0));
  GameState scored = game_.State();
  // A score other than the starting one shows that restore keeps it rather than clearing it.
  scored.Score = 30;
  game_.Restore(scored);
  const int redraws = window_.redraws;
  // The square covers columns 4 and 5 of rows 12 and 13, so its lower half lies over settled
  // cells: restore refuses a piece off the board, not one that overlaps.
  EXPECT_EQ(player_.Play(std::string("restore 3 0 4 12 ") + kPile), "");
  EXPECT_EQ(Picture(game_.State()), Picture({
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
                                        "....@@....",
                                        "####@@###.",
                                        "##.#######",
                                    }));
  EXPECT_EQ(game_.State().Score, 30);
  // The count was taken just before the step, so exactly one redraw belongs to it.
  EXPECT_EQ(window_.redraws, redraws + 1);
  // The same board without the slashes, and with no piece.
  std::string unbroken(kPile);
  std::erase(unbroken, '/');
  EXPECT_EQ(player_.Play("restore -1 0 0 0 " + unbroken), "");
  EXPECT_FALSE(game_.State().CurShape);
  // Comparing the boards shows that the square of the step before left nothing behind in the
  // settled cells.
  EXPECT_EQ(game_.State().Board, BoardFromBottomRows({"#########.", "##.#######"}).Board);
}

TEST_F(ScriptPlayerTest, BlankAndCommentLinesDoNothing) {
  game_.NewGame();
  const GameState before = game_.State();
  // The last line would be a restore if the '#' after its leading blanks were not seen first.
  for (const char* line : {"", "   ", "# a note", "  # restore 3 0 0 0"}) {
    EXPECT_EQ(player_.Play(line), "") << line;
  }
  EXPECT_EQ(game_.State(), before);
}

TEST_F(ScriptPlayerTest, ABadLineIsSaidAndChangesNothing) {
  game_.NewGame();
  const GameState before = game_.State();
  const std::string pile(kPile);
  // The piece lines go one past each range, then give too few words, too many, and words that are
  // not wholly numbers. The restore lines fail on the piece's place, the board's length, its
  // characters, or a missing row.
  for (const std::string& line : std::vector<std::string>{
           "piece 8 0", "piece 0 4", "piece 0", "piece 0 1 2", "piece x 1", "piece 1 1x",
           "restore 3 0 9 0 " + pile,          // the square's right half off the board
           "restore 0 0 0 14 " + pile,         // the flat bar's row below the board
           "restore 3 0 3 0 " + pile.substr(1),  // 149 cells
           "restore 3 0 3 0 " + pile + ".",    // 151 cells
           "restore 3 0 3 0 " + std::string(150, 'x'),
           "restore 3 0 3 " + pile,
           "minimise-and-tick",  // this window has no desktop to be minimised on
           "drop",
       }) {
    const std::string error = player_.Play(line);
    // Each message must quote the line as it was given, whether the parser or the player refused
    // it.
    EXPECT_NE(error.find("'" + line + "'"), std::string::npos) << line << ": " << error;
  }
  // One comparison after the loop is enough, since a change made by any of the lines would still
  // show.
  EXPECT_EQ(game_.State(), before);
}

TEST(ScriptFileTest, GivesEachWholeLineOnceAndALineBeingWrittenWhenItIsDone) {
  const std::string path = ::testing::TempDir() + "script_file_test.txt";
  // A file left by an earlier run would spoil the check for a missing one.
  std::remove(path.c_str());
  ScriptFile script(path);
  EXPECT_TRUE(script.NewLines().empty()) << "no file yet";
  std::ofstream out(path, std::ios::binary);
  // The flush puts the half-written line in the file, where NewLines can read it but must hold it
  // back.
  out << "piece 1 0\npiece 2" << std::flush;
  EXPECT_EQ(script.NewLines(), std::vector<std::string>{"piece 1 0"});
  EXPECT_TRUE(script.NewLines().empty());
  out << " 1\n\npiece 3 0\n" << std::flush;
  // "piece 2" comes out joined to its late ending, and the blank line is handed on as it is, for
  // the parser to pass over.
  EXPECT_EQ(script.NewLines(), (std::vector<std::string>{"piece 2 1", "", "piece 3 0"}));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace fallorix::testing
