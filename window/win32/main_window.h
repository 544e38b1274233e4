#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "board_panel.h"
#include "game.h"
#include "game_window.h"
#include "random_source.h"
#include "text_label.h"
#include "window_host.h"

namespace fallorix::win32 {

// Flashes `window`'s task-bar button until the player brings the window to the foreground: the
// request goes to `flash`, the system's FlashWindowEx unless a test reads the request.
using FlashWindowFunction = BOOL(WINAPI*)(PFLASHWINFO);
void FlashUntilSeen(HWND window, FlashWindowFunction flash = FlashWindowEx);

// The game's one window: the score line, the board panel and the credit line, the fall timer,
// and the hooks through which the rules reach them.
class MainWindow : public GameWindow, private WindowHost {
 public:
  static constexpr UINT_PTR kFallTimerId = 1;

  // Creates the window, still hidden, and lays it out; throws std::runtime_error when the system
  // refuses the window.
  explicit MainWindow(RandomSource& random);
  ~MainWindow() override;

  using WindowHost::Handle;
  HWND PanelHandle() const { return boardPanel_.Handle(); }
  HFONT Font() const { return font_; }
  const TextLabel& ScoreLabel() const { return scoreLabel_; }
  const TextLabel& CreditLabel() const { return creditLabel_; }

  // The rules behind the window; the window itself only reads their state to paint it.
  Game& Rules() { return game_; }
  const Game& Rules() const { return game_; }

  // How a game that ends while another program is in front asks for the player's attention;
  // tests watch it.
  std::function<void(HWND)> askForAttention = [](HWND window) { FlashUntilSeen(window); };

  void StartCountdown(int ms) override;
  void StopCountdown() override;
  void SetScoreCaption(const std::string& caption) override;
  void ShowMessage(const std::string& text) override;
  void Redraw() override;

 protected:
  // Tells the player that the fall timer could not be started. Windows seldom runs out of
  // timers, so tests whose countdown fails on purpose call this themselves.
  void ReportNoTimer();

 private:
  // The window's own messages: each opens a box from the window's message handling, once the
  // rules call that asked for it has returned.
  static constexpr UINT kGameOverBoxMessage = WM_APP;
  static constexpr UINT kNoTimerBoxMessage = WM_APP + 1;

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  void LayOut();
  void OnKey(WPARAM wParam);
  void OnFallTimer();
  void OpenGameOverBox();
  void PaintBoard();

  void PlaceLabels();
  void PaintClient(HDC dc) override;

  Game game_;
  BoardPanel boardPanel_;
  TextLabel scoreLabel_;
  TextLabel creditLabel_;
  HFONT font_;
  int lineHeight_ = 0;
  std::wstring gameOverText_;
};

}  // namespace fallorix::win32
