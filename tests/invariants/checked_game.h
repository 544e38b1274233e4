#pragma once

#include <string>

#include "checked_window.h"
#include "event.h"
#include "game.h"
#include "invariant_checker.h"
#include "random_source.h"

namespace fallorix::invariants {

struct RunStats {
  long events = 0;     // every event taken, those that met the game-over box included
  long ticks = 0;      // ticks the game got
  long keys = 0;       // key presses the game got
  long boxEvents = 0;  // events that arrived while the game-over box was up
  long pieces = 0;
  long gamesOver = 0;
  long rowsCleared = 0;
  long multiRowClears = 0;  // settles that cleared two rows or more
  int bestScore = 0;
};

// A game in a checked window, driven one event at a time, with every rule checked after each.
// The game-over box is modal as in the real window: while it is up, the events that follow go to
// the box until one dismisses it, and if the source runs dry the box is dismissed then.
class CheckedGame {
 public:
  explicit CheckedGame(RandomSource& random);
  CheckedGame(const CheckedGame&) = delete;
  CheckedGame& operator=(const CheckedGame&) = delete;

  // Starts the first game, as showing the window does.
  bool Start();
  // Plays events from the source until it runs dry or a rule breaks; returns whether all held.
  bool Run(EventSource& source);
  bool Apply(const Event& event);

  // Puts the game into a prepared state and paints it, as if the rules had left it there: a
  // stacked board to start from, or, to prove the checker, a state the rules would never leave.
  void Restore(const GameState& state) {
    game_.Restore(state);
    window_.Redraw();
  }

  bool Ok() const { return checker_.Ok(); }
  // The first broken rule, with the number of the event that broke it.
  std::string Violation() const;
  const RunStats& Stats() const { return stats_; }
  const Game& CurrentGame() const { return game_; }

 private:
  // Passes the draws through and counts them: every piece takes two.
  class CountingRandom : public RandomSource {
   public:
    explicit CountingRandom(RandomSource& inner) : inner_(&inner) {}
    void Randomize() override { inner_->Randomize(); }
    int Random(int n) override {
      ++draws;
      return inner_->Random(n);
    }
    long draws = 0;

   private:
    RandomSource* inner_;
  };

  void OnMessage(const std::string& text);
  void PlayUnderTheBox();

  CountingRandom random_;
  CheckedWindow window_;
  Game game_;
  InvariantChecker checker_;
  EventSource* source_ = nullptr;
  int boxesThisEvent_ = 0;
  int scoreAtBox_ = 0;
  RunStats stats_;
};

}  // namespace fallorix::invariants
