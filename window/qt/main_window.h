#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <string>

#include "board_panel.h"
#include "game.h"
#include "game_window.h"
#include "random_source.h"

class QLabel;
class QTimer;

namespace fallorix::qt {

class Announcer;

// The game's one window: the score line, the board panel and the credit line over the rules. It
// owns the game and is the window the rules reach through their hooks.
class MainWindow : public QWidget, public GameWindow {
 public:
  explicit MainWindow(RandomSource& random, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The window's parts, for the tests and benchmarks that look at them or send them events.
  BoardPanel* Panel() const { return boardPanel_; }
  QTimer* Countdown() const { return fallTimer_; }
  QLabel* ScoreLabel() const { return scoreLabel_; }
  QLabel* CreditLabel() const { return creditLabel_; }
  // What the window tells a screen reader as it happens: the score and the pause.
  Announcer* Announcements() const { return announcer_; }
  // The game-over box while it is up, or none.
  QMessageBox* MessageBox() const { return messageBox_; }

  // Lets a launcher's request to start maximised open the window maximised, and a maximise or
  // full-screen request of the desktop's lay it out the same way: the size is fixed again as soon
  // as the window leaves that state.
  void AllowMaximizedStart();

  // Where the platform cannot tell whether the window is minimised, a window shown minimised
  // starts its first game when it is first activated rather than when it is first seen.
  void StartOnFirstActivation();

  // The game behind the window, for painting and for tests that prepare a board.
  const Game& Rules() const { return game_; }
  Game& Rules() { return game_; }

  // The rules' hooks.
  void StartCountdown(int ms) override;
  void StopCountdown() override;
  void SetScoreCaption(const std::string& caption) override;
  void ShowMessage(const std::string& text) override;
  void Redraw() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  void OnFallTimer();
  void OnKey(const QKeyEvent& event);
  void PaintBoard();
  void FixSize();
  void ShowIfSeen();
  void DescribeBoard();

  BoardPanel* boardPanel_;
  QTimer* fallTimer_;
  QLabel* scoreLabel_;
  QLabel* creditLabel_;
  Announcer* announcer_;
  QPointer<QMessageBox> messageBox_;
  Game game_;
  bool awaitsActivation_ = false;
};

}  // namespace fallorix::qt
