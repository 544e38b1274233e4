#include "main_window.h"

#include "board_painting.h"
#include "dom.h"
#include "key_map.h"
#include "layout.h"
#include "message_text.h"

namespace fallorix::web {

MainWindow::MainWindow(RandomSource& random)
    : game_(*this, random),
      boardPanel_(layout::kPanelWidth, layout::kPanelHeight, board_pixels::SystemColors{}) {}

void MainWindow::Listen() {
  for (const NamedKey& named : kGameKeys) fallorix_dom_add_key(named.name);
  fallorix_dom_listen();
  // The board goes on the page with the first game's first picture, in this same task on a page
  // that is seen; a hidden page shows nothing until then. An empty board put there first would
  // only be painted over before any frame shows it.
  boardPanel_.PaintFrame();
}

// Hiding and showing the tab later starts nothing: only the first game waits for the page to
// be seen.
void MainWindow::OnSeen() {
  game_.StartFirstGame();
}

bool MainWindow::OnKey(int keyIndex, bool ctrlAltOrMetaHeld) {
  const std::optional<Key> key = GameKey(keyIndex, ctrlAltOrMetaHeld);
  if (!key || game_.AwaitsDismissal()) return false;
  game_.KeyDown(*key);
  return true;
}

void MainWindow::OnFallTimer() {
  game_.Tick();
}

void MainWindow::OnMessageDismissed() {
  game_.MessageDismissed();
}

void MainWindow::PaintBoard() {
  ShowBoard(boardPanel_, game_.State());
}

void MainWindow::StartCountdown(int ms) {
  fallorix_dom_start_countdown(ms);
}

void MainWindow::StopCountdown() {
  fallorix_dom_stop_countdown();
}

void MainWindow::SetScoreCaption(const std::string& caption) {
  fallorix_dom_set_score(caption.c_str());
}

void MainWindow::ShowMessage(const std::string& text) {
  fallorix_dom_show_message(layout::kTitle, WithNewlines(text).c_str());
}

void MainWindow::Redraw() {
  PaintBoard();
}

}  // namespace fallorix::web
