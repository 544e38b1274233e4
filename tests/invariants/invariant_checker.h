#pragma once

#include <optional>
#include <string>

#include "checked_window.h"
#include "event.h"
#include "expected_play.h"
#include "game.h"
#include "game_state.h"

namespace fallorix::invariants {

// What happened during one event, as the harness around the game saw it.
struct EventOutcome {
  bool ticked = false;  // the countdown was running and the game got its tick
  int piecesDrawn = 0;
  int gameOverBoxes = 0;
};

// The rules a game must keep after every event, checked from the outside: the checker keeps its
// own account of what the player has done (paused or not, soft drop or not, rows cleared in this
// game) and works out with its own simple model what each tick and key must leave. The first
// broken rule is kept, with the event and the boards before and after.
class InvariantChecker {
 public:
  // Takes the game as StartFirstGame has just left it as the start of a checked game.
  void StartGame(const Game& game, const CheckedWindow& window);
  // Notes the event about to happen and the state it starts from.
  void Before(const Event& event, const Game& game, const CheckedWindow& window);
  // Checks the moment the game-over box opens, inside the tick that ends the game.
  void AtGameOver(const Game& game, const CheckedWindow& window, const std::string& text);
  // Checks the state the event left.
  void After(const Event& event, const EventOutcome& outcome, const Game& game,
             const CheckedWindow& window);

  // Records a broken rule found by the harness itself.
  void Fail(const std::string& what);

  bool Ok() const { return violation_.empty(); }
  const std::string& Violation() const { return violation_; }
  int RowsThisGame() const { return rows_; }

 private:
  void CheckFreshGame(const GameState& s, const char* when);
  void CheckPieceAtStart(const GameState& s, const char* when);
  void CheckSettle(const GameState& s, int* removed);
  void CheckAlways(const Game& game, const CheckedWindow& window);
  void CheckCountdown(const Game& game, const CheckedWindow& window, bool restarted);
  void FailWithState(const std::string& what, const GameState& now);

  // The checker's own account of the game.
  bool paused_ = false;
  int interval_ = expected::kFall;
  int rows_ = 0;

  // The state the current event started from.
  GameState before_;
  int beforeInterval_ = 0;
  bool beforeEnabled_ = false;
  std::optional<long> beforeDeadline_;
  std::string event_;
  EventKind eventKind_ = EventKind::Tick;

  std::string violation_;
};

}  // namespace fallorix::invariants
