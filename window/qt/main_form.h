#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "game.h"
#include "game_window.h"
#include "random_source.h"
#include "zelk_panel.h"

class QLabel;
class QTimer;

// The game's one window: the score line, the board panel and the credit line over the rules. It
// owns the game and is the window the rules reach through their hooks.
class TfrmMain : public QWidget, public fallorix::GameWindow {
 public:
  explicit TfrmMain(fallorix::RandomSource& random, QWidget* parent = nullptr);
  ~TfrmMain() override;

  TZelkPanel* pnl;
  QTimer* tmr;
  QLabel* lb;
  QLabel* Label1;

  void FormCreate(QObject* Sender);
  void pnlPainted(QObject* Sender);
  void FormShow(QObject* Sender);
  void tmrTimer(QObject* Sender);
  void FormKeyDown(QObject* Sender, fallorix::Key key, Qt::KeyboardModifiers Shift);

  // Lets a launcher's request to start maximised open the window maximised, and a maximise or
  // full-screen request of the desktop's lay it out the same way: the size is fixed again as soon
  // as the window leaves that state.
  void AllowMaximizedStart();

  // Where the platform cannot tell whether the window is minimised, a window shown minimised
  // starts its first game when it is first activated rather than when it is first seen.
  void StartOnFirstActivation();

  // The game behind the window, for painting and for tests that prepare a board.
  const fallorix::Game& Rules() const { return game_; }
  fallorix::Game& Rules() { return game_; }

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
  void FixSize();
  void ShowIfSeen();

  fallorix::Game game_;
  bool shown_ = false;
  bool awaitsActivation_ = false;
};
