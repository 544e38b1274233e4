#include "board_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "board_picture.h"

namespace fallorix::testing {
namespace {

// A board of 15 rows with a '/' between each two, the bottom row "#########.".
std::string Pile() {
  std::string line;
  for (int r = 0; r < kBoardRows - 1; ++r) line += "........../";
  return line + "#########.";
}

// Every way a board on one line can be wrong is said, with the row it is in, and leaves the board
// as it was.
TEST(BoardText, ABadBoardLineSaysWhatIsWrongAndChangesNothing) {
  const std::string pile = Pile();
  struct Case {
    std::string line;
    const char* error;
  };
  const Case cases[] = {
      {pile.substr(0, pile.size() - 1), "board row 14 \"#########\" has 9 cells"},
      {pile + ".", "a board has 15 rows, not 16"},
      {pile + "/", "a board has 15 rows, not 16"},
      {"/" + pile, "board row 0 \"/........."},
      {"...../....." + pile.substr(10), "holds '/'"},
      {"..........//" + pile.substr(11), "board row 1 \"/.........\" holds '/'"},
      {pile.substr(0, pile.size() - 1) + "@", "holds '@' where a cell is '#' or '.'"},
      {std::string(150, 'x'), "board row 0 \"xxxxxxxxxx\" holds 'x'"},
      {"", "a board has 15 rows, not 0"},
  };
  for (const Case& c : cases) {
    GameState board;
    board.Cell(0, 0) = 1;
    const std::string error = ReadBoardLine(c.line, board);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
    EXPECT_EQ(board.Board, BoardFromRows({{0, {"#........."}}}).Board) << c.line;
  }
  GameState board;
  EXPECT_EQ(ReadBoardLine(pile, board), "");
  EXPECT_EQ(board.Board, BoardFromBottomRows({"#########."}).Board);
}

// The pictures of tests stop the test at a bad row: a board of settled cells has no '@', and
// rows must lie on the board.
TEST(BoardText, ABadPictureStopsTheTest) {
  EXPECT_THROW(BoardFromBottomRows({"....@....."}), std::invalid_argument);
  EXPECT_THROW(BoardFromRows({{14, {"..........", ".........."}}}), std::invalid_argument);
  EXPECT_THROW(BoardFromPicture({".........."}), std::invalid_argument);
  EXPECT_THROW(PictureOfRows({{0, {"...@@....."}}, {3, {"....."}}}), std::invalid_argument);
  EXPECT_NO_THROW(PictureOfRows({{0, {"...@@....."}}, {14, {"#########."}}}));
}

}  // namespace
}  // namespace fallorix::testing
