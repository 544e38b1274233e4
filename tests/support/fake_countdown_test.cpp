#include "fake_countdown.h"

#include <gtest/gtest.h>

#include <vector>

namespace fallorix::testing {
namespace {

// What the tests of the rules build on: a long advance fires at every deadline it passes, a
// tick's own changes to the countdown count from the tick, and a wait never gets to a tick.
TEST(FakeCountdown, FiresAtEveryDeadlineAndTakesATicksChangesFromTheTick) {
  FakeCountdown countdown;
  std::vector<long> fired;
  countdown.Start(70);
  countdown.Advance(940, [&] {
    fired.push_back(countdown.Now());
    if (fired.size() == 2) countdown.Start(800);
  });
  EXPECT_EQ(fired, (std::vector<long>{70, 140, 940}));
  EXPECT_EQ(countdown.Now(), 940);
  EXPECT_EQ(countdown.Deadline(), 1740);

  countdown.WaitShortOfDeadline(5000);
  EXPECT_EQ(countdown.Now(), 1739);
  EXPECT_TRUE(countdown.Fire([&] { countdown.Stop(); }));
  EXPECT_EQ(countdown.Now(), 1740);
  EXPECT_FALSE(countdown.Running());
  EXPECT_FALSE(countdown.Fire([] { FAIL() << "a stopped countdown fired"; }));
  countdown.WaitShortOfDeadline(5000);
  EXPECT_EQ(countdown.Now(), 6740);
}

}  // namespace
}  // namespace fallorix::testing
