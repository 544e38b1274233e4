#pragma once

#include <string>

#include "board_pixels.h"
#include "game.h"
#include "game_window.h"
#include "random_source.h"

namespace fallorix::web {

// The game's one window on the page: the score line and the board panel, the fall timer, and the
// hooks through which the rules reach them; the page lays the form out and carries the credit
// line. The page's events come in through the handlers.
class MainWindow : public GameWindow {
 public:
  explicit MainWindow(RandomSource& random);

  // Takes the game's keys and the page's other events; the page has laid the window out.
  void Listen();
  // The page became visible: the first game starts the first time.
  void OnSeen();
  // `keyIndex` is the place of the pressed key on the game's keys the page listens for
  // (kGameKeys). True when the game took the key: the page then keeps the browser from doing
  // anything else with it. Under the game-over box the box has the keys, and the game takes
  // none.
  bool OnKey(int keyIndex, bool ctrlAltOrMetaHeld);
  void OnFallTimer();
  void OnMessageDismissed();
  void PaintBoard();

  Game& Rules() { return game_; }

  void StartCountdown(int ms) override;
  void StopCountdown() override;
  void SetScoreCaption(const std::string& caption) override;
  void ShowMessage(const std::string& text) override;
  void Redraw() override;

 private:
  Game game_;
  board_pixels::Panel boardPanel_;
};

}  // namespace fallorix::web
