/*
 * Plays events against a real Game and has the checker judge the state after each one. Apply lets
 * the checker take a snapshot, delivers the event, works out from the draw count and the score
 * what happened, and hands that outcome back to the checker. A game-over box is played out inside
 * the tick that opened it, drawing on the same event source, so the next game has already begun
 * when that tick is judged.
 */
#include "checked_game.h"

#include <algorithm>

#include "expected_play.h"

namespace fallorix::invariants {

// The window must know the game before the first Redraw or Tick, as both go through its pointer.
CheckedGame::CheckedGame(RandomSource& random) : random_(random), game_(window_, random_) {
  window_.Attach(game_);
  window_.onMessage = [this](const std::string& text) { OnMessage(text); };
}

bool CheckedGame::Start() {
  const long draws = random_.draws;
  game_.StartFirstGame();
  stats_.pieces += (random_.draws - draws) / 2;
  checker_.StartGame(game_, window_);
  return checker_.Ok();
}

bool CheckedGame::Run(EventSource& source) {
  // Kept for PlayUnderTheBox, which takes its events from the same source. With Apply called
  // directly it is null, and a box is then dismissed at once.
  source_ = &source;
  while (checker_.Ok()) {
    const std::optional<Event> event = source.Next();
    if (!event) break;
    ++stats_.events;
    Apply(*event);
  }
  source_ = nullptr;
  return checker_.Ok();
}

bool CheckedGame::Apply(const Event& event) {
  if (!checker_.Ok()) return false;
  checker_.Before(event, game_, window_);
  const long draws = random_.draws;
  const int scoreBefore = game_.State().Score;
  boxesThisEvent_ = 0;

  EventOutcome outcome;
  switch (event.kind) {
    case EventKind::Tick:
      outcome.ticked = window_.Tick();
      if (outcome.ticked) ++stats_.ticks;
      // The box is played only after the game's Tick has returned, since ShowMessage must not
      // block.
      if (game_.AwaitsDismissal()) PlayUnderTheBox();
      break;
    case EventKind::Wait:
      window_.Wait(event.ms);
      break;
    case EventKind::Key:
      game_.KeyDown(event.key);
      ++stats_.keys;
      break;
    case EventKind::Dismiss:
      // With no box up, as when a window hears twice that one box closed: the rules ignore it.
      game_.MessageDismissed();
      break;
  }
  outcome.piecesDrawn = static_cast<int>((random_.draws - draws) / 2);
  outcome.gameOverBoxes = boxesThisEvent_;
  stats_.pieces += outcome.piecesDrawn;
  // Dismissing the box starts a new game at score 0, so the score saved at the box is used. From
  // 30 points to a box at 50, this counts 2 rows.
  const int scoreAfter = boxesThisEvent_ > 0 ? scoreAtBox_ : game_.State().Score;
  const int rows = std::max(0, scoreAfter - scoreBefore) / expected::kPointsPerRow;
  stats_.rowsCleared += rows;
  if (rows >= 2) ++stats_.multiRowClears;
  stats_.bestScore = std::max(stats_.bestScore, scoreAfter);

  checker_.After(event, outcome, game_, window_);
  return checker_.Ok();
}

void CheckedGame::OnMessage(const std::string& text) {
  ++boxesThisEvent_;
  if (!game_.AwaitsDismissal()) {
    checker_.Fail("the game-over box opened while the game still went on");
    return;
  }
  scoreAtBox_ = game_.State().Score;
  ++stats_.gamesOver;
  checker_.AtGameOver(game_, window_, text);
}

// The box is modal: the events that follow go to it until one dismisses it. The rules must
// ignore every tick and key that reaches them meanwhile, and only a countdown left running could
// deliver a tick.
void CheckedGame::PlayUnderTheBox() {
  const GameState atBox = game_.State();
  while (source_ != nullptr && checker_.Ok()) {
    const std::optional<Event> event = source_->Next();
    if (!event) break;
    ++stats_.events;
    ++stats_.boxEvents;
    if (event->kind == EventKind::Dismiss) break;
    if (event->kind == EventKind::Wait) window_.Wait(event->ms);
    if (event->kind == EventKind::Tick && window_.Tick()) {
      checker_.Fail("a tick reached the game while the game-over box was up");
    }
    // The stopped countdown delivers nothing, so the game is also ticked directly to test that the
    // rules themselves ignore it.
    if (event->kind == EventKind::Tick) game_.Tick();
    if (event->kind == EventKind::Key) game_.KeyDown(event->key);
    if (!(game_.State() == atBox) || !game_.AwaitsDismissal() || window_.Running()) {
      checker_.Fail("the game changed while the game-over box was up");
    }
  }
  // Reached after a dismissal, a dry source or a failed check alike, so the box does not stay
  // open.
  game_.MessageDismissed();
}

std::string CheckedGame::Violation() const {
  if (checker_.Ok()) return {};
  return "event " + std::to_string(stats_.events) + ", " + checker_.Violation();
}

}  // namespace fallorix::invariants
