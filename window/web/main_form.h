#pragma once

#include <cstdint>
#include <string>

#include "board_pixels.h"
#include "game.h"
#include "game_window.h"
#include "random_source.h"

namespace fallorix::web {

// The game's one form on the page: the score line, the board panel and the credit line, the
// fall timer, and the hooks through which the rules reach them. The page's events come in
// through the handlers.
class TfrmMain : public GameWindow {
 public:
  explicit TfrmMain(RandomSource& random);

  void FormCreate();
  // The page became visible for the first time: the first game starts.
  void FormShow();
  void FormKeyDown(std::uint16_t Key);
  void tmrTimer();
  // The panel's own paint: its frame and face, then the board over them.
  void pnlPaint();
  void pnlPainted();

  Game& Rules() { return game_; }

  void StartCountdown(int ms) override;
  void StopCountdown() override;
  void SetScoreCaption(const std::string& caption) override;
  void ShowMessage(const std::string& text) override;
  void Redraw() override;

 private:
  Game game_;
  board_pixels::Panel pnl;
  bool shown_ = false;
};

}  // namespace fallorix::web
