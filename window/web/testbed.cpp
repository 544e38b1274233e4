#include <deque>
#include <string>

#include "clock_random.h"
#include "page.h"

// The page as the browser tests drive it: the same window, with pieces that a test can queue and a
// board that it can prepare, so rows clear and games end where the test wants them to.

namespace {

class QueuedRandom : public fallorix::RandomSource {
 public:
  void Queue(int shape, int rotation) {
    draws_.push_back(shape);
    draws_.push_back(rotation);
  }
  void Randomize() override { clock_.Randomize(); }
  int Random(int n) override {
    if (draws_.empty()) return clock_.Random(n);
    const int value = draws_.front();
    draws_.pop_front();
    return value >= 0 && value < n ? value : 0;
  }

 private:
  fallorix::ClockRandom clock_;
  std::deque<int> draws_;
};

QueuedRandom& Random() {
  static QueuedRandom random;
  return random;
}

}  // namespace

extern "C" {

void fallorix_test_QueuePiece(int shape, int rotation) {
  Random().Queue(shape, rotation);
}

// `rows` holds the board as 15 rows of 10 characters from the top, '#' for a settled cell; the
// falling piece is put at (col, row) and the board repainted.
void fallorix_test_Restore(const char* rows, int shape, int rotation, int col, int row) {
  fallorix::GameState state = fallorix::web::Page().Rules().State();
  const std::string picture(rows);
  for (int r = 0; r < fallorix::kBoardRows; ++r) {
    for (int c = 0; c < fallorix::kBoardCols; ++c) {
      const std::size_t i = static_cast<std::size_t>(r * fallorix::kBoardCols + c);
      state.Cell(c, r) = i < picture.size() && picture[i] == '#' ? 1 : 0;
    }
  }
  state.CurShape = shape;
  state.CurRot = rotation;
  state.CurCol = col;
  state.CurRow = row;
  fallorix::web::Page().Rules().Restore(state);
  fallorix::web::Page().Redraw();
}

void fallorix_start() {
  fallorix::web::CreatePage(Random());
}
}
