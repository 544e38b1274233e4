/*
 * Connects the page's events to the game rules and the rules' requests back to the page. Keys,
 * timer ticks and the first showing go into game_; its callbacks set the score, the countdown and
 * messages, or repaint the board from game_.State().
 */
#include "main_form.h"

#include "dom.h"
#include "layout.h"
#include "message_text.h"
#include "texts.h"

namespace fallorix::web {

// game_ is declared, and so built, before pnl: nothing may paint through the reference it receives
// until this constructor is done.
TfrmMain::TfrmMain(RandomSource& random)
    : game_(*this, random),
      pnl(layout::kPanelWidth, layout::kPanelHeight, board_pixels::SystemColors{}) {}

void TfrmMain::FormCreate() {
  fallorix_dom_lay_out(layout::kTitle, layout::kClientWidth, layout::kClientHeight,
                       layout::kPanel.left, layout::kPanel.top, layout::kPanel.width,
                       layout::kPanel.height, layout::kScoreLabel.top, layout::kCreditLabel.top,
                       layout::kLineHeight);
  fallorix_dom_set_score(ScoreCaption(0).c_str());
  fallorix_dom_set_credit(layout::kCredit);
  pnlPaint();
}

// The page is shown at most once as far as the game goes: hiding and showing the tab later
// starts nothing.
void TfrmMain::FormShow() {
  if (shown_) return;
  // Set before NewGame, so a call arriving while that runs also returns early.
  shown_ = true;
  game_.NewGame();
}

void TfrmMain::FormKeyDown(std::uint16_t Key) {
  // The parameter hides the enum of the same name, hence the qualified fallorix::Key below.
  switch (Key) {
    case 19:
      game_.KeyDown(fallorix::Key::Pause);
      break;
    case 37:
      game_.KeyDown(fallorix::Key::Left);
      break;
    case 38:
      game_.KeyDown(fallorix::Key::Up);
      break;
    case 39:
      game_.KeyDown(fallorix::Key::Right);
      break;
    case 40:
      game_.KeyDown(fallorix::Key::Down);
      break;
    default:
      break;
  }
}

void TfrmMain::tmrTimer() {
  game_.Tick();
}

void TfrmMain::pnlPaint() {
  pnl.PaintFrame();
  pnlPainted();
}

void TfrmMain::pnlPainted() {
  pnl.PaintBoard(game_.State());
  const board_pixels::Pixels& picture = pnl.Picture();
  fallorix_dom_show_panel(picture.Data(), picture.Width(), picture.Height(),
                          game_.State().CurShape != kNoShape);
}

void TfrmMain::StartCountdown(int ms) {
  fallorix_dom_start_countdown(ms);
}

void TfrmMain::StopCountdown() {
  fallorix_dom_stop_countdown();
}

void TfrmMain::SetScoreCaption(const std::string& caption) {
  fallorix_dom_set_score(caption.c_str());
}

void TfrmMain::ShowMessage(const std::string& text) {
  // The converted text is a temporary that lives until the call returns, which is after the player
  // dismisses the box.
  fallorix_dom_show_message(layout::kTitle, WithNewlines(text).c_str());
}

void TfrmMain::Redraw() {
  // The board alone is enough here, as the bevels remain from the last pnlPaint.
  pnlPainted();
}

}  // namespace fallorix::web
