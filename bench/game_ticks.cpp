#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "clock_random.h"
#include "main_window.h"
#include "tick_periods.h"

// The game's own fall timer, timed in the real window: 20 periods with no key pressed, then 20
// periods of soft drop while Down repeats every 30 ms, as a held key does. Writes the periods as
// CSV on standard output.
//
// A tick is timed when its timer event is delivered, before the game handles it. A period counts
// only when the countdown ran undisturbed between its two ticks: when a tick settles the piece,
// the next piece restarts the countdown at 800 ms and the next Down restarts it at 70 ms, so the
// period after a settling tick is left out.

namespace {

using fallorix::bench::TickPeriods;

constexpr std::size_t kPeriods = 20;
constexpr int kKeyRepeatMs = 30;
constexpr int kGiveUpMs = 60000;

class TickClock : public QObject {
 public:
  TickClock(fallorix::qt::MainWindow& window, QTimer& keyRepeat)
      : window_(window), keyRepeat_(keyRepeat) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Timer) return false;
    current().Tick();
    rowBefore_ = window_.Rules().State().CurRow;
    return false;
  }

  // Runs after the game's own handler of the same tick.
  void AfterTick() {
    if (window_.Rules().State().CurRow != rowBefore_ + 1) {
      current().Break();
      // The settled pieces are swept away, so the stack never reaches the top and no game-over
      // box comes to wait for a player. The timer is not touched.
      fallorix::GameState state = window_.Rules().State();
      state.Board.fill(0);
      window_.Rules().Restore(state);
    }
    if (softDrop_ && softDropPeriods_.Count() >= kPeriods) {
      QApplication::quit();
    } else if (!softDrop_ && fallPeriods_.Count() >= kPeriods) {
      softDrop_ = true;  // the next tick comes from the countdown the first Down restarts
      keyRepeat_.start(kKeyRepeatMs);
    }
  }

  void Write() const {
    fallPeriods_.Write(stdout);
    softDropPeriods_.Write(stdout);
  }

 private:
  TickPeriods& current() { return softDrop_ ? softDropPeriods_ : fallPeriods_; }

  fallorix::qt::MainWindow& window_;
  QTimer& keyRepeat_;
  TickPeriods fallPeriods_{"game_800"};
  TickPeriods softDropPeriods_{"game_70"};
  bool softDrop_ = false;
  int rowBefore_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  fallorix::ClockRandom random;
  fallorix::qt::MainWindow window(random);

  QTimer keyRepeat;
  keyRepeat.setTimerType(Qt::PreciseTimer);
  QObject::connect(&keyRepeat, &QTimer::timeout, [&window] {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&window, &down);
  });

  TickClock clock(window, keyRepeat);
  window.Countdown()->installEventFilter(&clock);
  QObject::connect(window.Countdown(), &QTimer::timeout, &clock, [&clock] { clock.AfterTick(); });

  // Should the game still end, the modal box would wait for a player; the harness gives up instead.
  QTimer::singleShot(kGiveUpMs, [] {
    std::fprintf(stderr, "game_ticks: no result after %d ms\n", kGiveUpMs);
    std::_Exit(1);
  });

  window.show();
  app.exec();
  clock.Write();
  return 0;
}
