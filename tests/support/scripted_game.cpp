/*
 * Turns script text into steps and carries them out on a running game. Parsing checks the whole
 * line before anything is touched, so a bad line changes neither the game nor the queue of draws.
 * A restored state goes straight into the game, while a queued piece waits in the random source
 * until the game next draws.
 */
#include "scripted_game.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "board_text.h"

namespace fallorix::testing {
namespace {

// The words are views into `line`, so its text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    // '\r' counts as a blank, so a line with a Windows ending reads the same.
    const std::size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    // The last word has no blank after it; the search then gives npos, which min cuts to the
    // line's length.
    const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// The whole word must be the number: "1x" is refused because parsing stops at the x. `value` may
// be written even when the range check fails.
bool Number(std::string_view word, int low, int high, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() && value >= low && value <= high;
}

// True when every filled cell of the piece lies on the board, as the rules keep it.
bool PieceOnBoard(Shape shape, int rotation, int col, int row) {
  bool inside = true;
  ForEachPieceCell(shape, rotation, col, row,
                   [&](int c, int r) { inside = inside && GameState::OnBoard(c, r); });
  return inside;
}

ScriptLine Error(std::string_view line, const std::string& what) {
  return {{}, "script line '" + std::string(line) + "': " + what};
}

// Puts the board and the falling piece of `step` into `game`, which keeps its score.
void Restore(Game& game, const RestoreGame& step) {
  GameState state = game.State();
  state.Board = step.state.Board;
  state.CurShape = step.state.CurShape;
  state.CurRot = step.state.CurRot;
  state.CurCol = step.state.CurCol;
  state.CurRow = step.state.CurRow;
  game.Restore(state);
}

}  // namespace

ScriptLine ParseScriptLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  // Words never gives an empty word, so front() has a character to read.
  if (words.empty() || words[0].front() == '#') return {};
  const std::string_view verb = words[0];
  if (verb == "piece") {
    QueuePiece piece;
    if (words.size() != 3 || !Number(words[1], 0, kShapeCount - 1, piece.shape) ||
        !Number(words[2], 0, kRotationCount - 1, piece.rotation)) {
      return Error(line, "wants 'piece SHAPE ROTATION', shape 0 to 7 and rotation 0 to 3");
    }
    return {ScriptStep(piece), {}};
  }
  if (verb == "restore") {
    RestoreGame restore;
    GameState& state = restore.state;
    int shape = -1;
    // Column and row place the piece's box, whose empty cells may hang over the edge, hence the
    // start at -3; PieceOnBoard then judges the filled cells.
    if (words.size() != 6 || !Number(words[1], -1, kShapeCount - 1, shape) ||
        !Number(words[2], 0, kRotationCount - 1, state.CurRot) ||
        !Number(words[3], -3, kBoardCols - 1, state.CurCol) ||
        !Number(words[4], -3, kBoardRows - 1, state.CurRow)) {
      return Error(line, "wants 'restore SHAPE ROTATION COL ROW BOARD'");
    }
    if (const std::string wrong = ReadBoardLine(words[5], state); !wrong.empty()) {
      return Error(line, "its board: " + wrong);
    }
    // With -1 CurShape stays empty and the check below is passed over.
    if (shape >= 0) state.CurShape = ShapeAt(shape);
    if (state.CurShape &&
        !PieceOnBoard(*state.CurShape, state.CurRot, state.CurCol, state.CurRow)) {
      return Error(line, "its piece does not lie on the board");
    }
    return {ScriptStep(restore), {}};
  }
  if (verb == "minimise-and-tick" && words.size() == 1) return {ScriptStep(MinimiseAndTick()), {}};
  return Error(line, "is no step of a scripted game (piece, restore, minimise-and-tick)");
}

std::string ScriptPlayer::Play(std::string_view line) {
  ScriptLine parsed = ParseScriptLine(line);
  if (!parsed.error.empty()) return parsed.error;
  const auto* step = std::get_if<ScriptStep>(&parsed.step);
  // A blank or comment line holds no step and counts as played.
  if (step == nullptr) return {};
  if (const auto* piece = std::get_if<QueuePiece>(step)) {
    random_->Queue(piece->shape, piece->rotation);
  } else if (const auto* restore = std::get_if<RestoreGame>(step)) {
    Restore(*game_, *restore);
    if (hooks_.redraw) hooks_.redraw();
  } else if (hooks_.minimiseAndTick) {
    hooks_.minimiseAndTick();
  } else {
    return "script line '" + std::string(line) + "': this window cannot be minimised";
  }
  return {};
}

// The shape goes in first because Random takes draws from the front and the game asks for the
// shape before the rotation.
void QueuedRandom::Queue(int shape, int rotation) {
  draws_.push_back(shape);
  draws_.push_back(rotation);
}

void QueuedRandom::Randomize() {
  clock_.Randomize();
}

int QueuedRandom::Random(int n) {
  if (draws_.empty()) return clock_.Random(n);
  const int value = draws_.front();
  draws_.pop_front();
  // A queued draw that does not fit 0 to n - 1 is used up all the same, and the clock's draw
  // stands in: a queued 7 asked for with n = 4 is lost.
  return value >= 0 && value < n ? value : clock_.Random(n);
}

}  // namespace fallorix::testing
