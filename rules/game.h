#pragma once

#include "fall_timer.h"
#include "game_state.h"
#include "game_window.h"
#include "keys.h"
#include "random_source.h"

namespace fallorix {

inline constexpr int kFallInterval = 800;
inline constexpr int kSoftDropInterval = 70;
inline constexpr int kRowPoints = 10;
inline constexpr int kStartCol = 3;

// The one game: its state, its fall timer, and the operations that the window's events call.
// The window owns the game and passes itself in as the hooks the rules reach it through.
class Game {
 public:
  Game(GameWindow& window, RandomSource& random)
      : window_(&window), random_(&random), fallTimer_(window) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The first game starts when the player first sees the window: each window calls this when it
  // is seen, and only the first call starts a game.
  void StartFirstGame();
  bool Started() const { return started_; }

  // The turn cycle (game.cpp).
  void NewGame();
  void NextPiece();
  void ClearRow(int row);
  // One tick of the fall timer: the piece falls a row or settles, then the game-over test. A
  // game that is over stops its fall timer, opens the window's message box and waits for it.
  void Tick();

  // The player has dismissed the game-over box: the next game starts. At any other time this
  // does nothing.
  void MessageDismissed();
  // True from the game-over box's opening to its dismissal: the rules ignore ticks and keys
  // then, as the box has the keyboard.
  bool AwaitsDismissal() const { return awaitsDismissal_; }

  // The player's commands: one call per key press, automatic repeats
  // included. ShiftPiece moves the piece one column, left for -1 and right for +1, where it fits.
  void KeyDown(Key key);
  void ShiftPiece(int dir);
  void RotatePiece();

  const GameState& State() const { return state_; }
  const FallTimer& Timer() const { return fallTimer_; }

  // Puts the game into a given state, for tests and tools that start from a prepared board.
  void Restore(const GameState& state) { state_ = state; }

 private:
  bool PieceCoversSettled() const;
  bool PieceHasLanded() const;

  GameWindow* window_;
  RandomSource* random_;
  FallTimer fallTimer_;
  GameState state_;
  bool started_ = false;
  bool awaitsDismissal_ = false;
};

}  // namespace fallorix
