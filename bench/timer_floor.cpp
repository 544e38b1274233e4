#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

#include "tick_periods.h"

// The toolkit's own timer accuracy with no game behind it: a coarse and a precise timer at the
// fall interval and at the soft-drop interval, beside a 30 ms timer standing in for the repeating
// Down key. Writes the periods as CSV on standard output.

namespace {

constexpr int kPeriods = 20;

struct Series {
  std::unique_ptr<QTimer> timer;
  fallorix::bench::TickPeriods periods;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::unique_ptr<Series>> all;
  auto add = [&](const char* name, int ms, Qt::TimerType type) {
    auto s = std::make_unique<Series>(
        Series{std::make_unique<QTimer>(), fallorix::bench::TickPeriods(name)});
    s->timer->setTimerType(type);
    s->timer->setInterval(ms);
    Series* raw = s.get();
    QObject::connect(raw->timer.get(), &QTimer::timeout, [raw, &all, &app] {
      raw->periods.Tick();
      if (raw->periods.Count() < kPeriods) return;
      raw->timer->stop();
      for (const auto& other : all) {
        if (other->timer->isActive()) return;
      }
      app.quit();
    });
    all.push_back(std::move(s));
  };
  add("floor_coarse_800", 800, Qt::CoarseTimer);
  add("floor_precise_800", 800, Qt::PreciseTimer);
  add("floor_coarse_70", 70, Qt::CoarseTimer);
  add("floor_precise_70", 70, Qt::PreciseTimer);

  QTimer keyRepeat;
  keyRepeat.setTimerType(Qt::PreciseTimer);
  QObject::connect(&keyRepeat, &QTimer::timeout, [] {});
  keyRepeat.start(30);

  for (const auto& s : all) {
    s->periods.Tick();
    s->timer->start();
  }
  app.exec();
  for (const auto& s : all) s->periods.Write(stdout);
  return 0;
}
