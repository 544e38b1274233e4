"""A hidden page holds the fall: no tick while it is hidden, and the first one after it is shown
again comes a full interval later, at 800 ms or at 70 ms in a soft drop, whatever rhythm the
browser gives a hidden page's timers."""

import time
import unittest

import browser
from browser import EMPTY

SQUARE = 3
# The page's changes of visibility, in its own clock's milliseconds.
VISIBILITY = """
window.visibility = [];
document.addEventListener('visibilitychange', function () {
  visibility.push([document.visibilityState, performance.now()]);
});
"""


class HiddenPage(browser.PageTest, unittest.TestCase):
    def set_window(self, state):
        self.page.hide() if state == "minimized" else self.page.show()
        self.page.wait_for("document.visibilityState === '%s'" %
                           ("hidden" if state == "minimized" else "visible"))

    def test_the_fall_waits_while_hidden_and_goes_on_with_a_full_interval(self):
        cases = {  # what the piece is doing when the page is hidden: the interval it falls at
            "falling": ([], 800),
            "soft-dropping": (["Down"], 70),
        }
        for name, (keys, interval) in cases.items():
            with self.subTest(name):
                self.open()
                self.page.key("Pause")
                self.page.restore(EMPTY, SQUARE, 0, 4, 0)
                self.page.record_ticks()
                self.page.js(VISIBILITY)
                self.page.key("Pause")
                for key in keys:
                    self.page.key(key)
                time.sleep(0.1)  # the piece under way when the page is hidden
                self.set_window("minimized")
                # The throttled rhythm of a hidden page is a tick a second: 2.5 s of the page's
                # own clock holds two of them.
                self.page.wait_for_time(self.page.now() + 2500)
                self.set_window("normal")
                changes = self.page.js("return visibility;")
                self.assertEqual([state for state, _ in changes], ["hidden", "visible"])
                hidden, shown = changes[0][1], changes[1][1]
                after = browser.wait_until(
                    lambda: [t for t in self.page.ticks() if t > shown], interval / 1000 + 5,
                    "the fall did not go on once the page was shown")
                self.assertEqual([t for t in self.page.ticks() if hidden < t < shown], [],
                                 "the fall went on in the hidden page")
                # Give or take the timer's own lateness under load: a full interval, never the
                # rest of one that began before the page was hidden.
                gap = after[0] - shown
                self.assertGreaterEqual(gap, interval - 5, "%.0f ms after showing" % gap)
                self.assertLess(gap, interval + 400, "%.0f ms after showing" % gap)
        self.assertNoConsoleErrors()


if __name__ == "__main__":
    unittest.main()
