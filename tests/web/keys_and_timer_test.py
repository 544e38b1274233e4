"""The page's keys and fall timer, with real key events: gravity every 800 ms, Pause and P with a
shift while paused, Down while paused, a held Down repeating every 30 ms, and keys the game
ignores."""

import time
import unittest

import browser
from browser import EMPTY

SQUARE = 3


class KeysAndTimer(browser.PageTest, unittest.TestCase):
    def start_paused(self, col=4):
        """A square at the top of an empty board with the fall timer stopped; the form at one
        to one, quick to shoot while the timer runs."""
        self.open("#zoom=1")
        self.page.key("Pause")
        self.page.restore(EMPTY, SQUARE, 0, col, 0)

    def square_at(self, picture):
        """The square's top row and left column on the screen."""
        board = picture.board()
        cells = [(r, c) for r in range(15) for c in range(10) if board[r][c] == "#"]
        self.assertEqual(len(cells), 4, "\n".join(board))
        return min(cells)

    def test_gravity_is_a_row_every_800_ms(self):
        self.start_paused()
        self.page.key("Pause")  # a full interval starts now
        start = time.monotonic()
        for sample, rows in ((0.4, 0), (1.2, 1), (2.0, 2), (2.8, 3)):
            time.sleep(max(0.0, start + sample - time.monotonic()))
            self.assertEqual(self.square_at(self.page.picture()), (rows, 4), "at %.1f s" % sample)
        self.assertNoConsoleErrors()

    def test_pause_stops_the_fall_a_shift_still_moves_and_pause_resumes(self):
        # P pauses and goes on as Pause does, in either case; with Alt or Ctrl it is the browser's.
        self.start_paused()
        self.page.key("Left")
        self.page.key("Alt+P")
        self.assertEqual(self.square_at(self.page.picture()), (0, 3))
        time.sleep(1.8)
        self.assertEqual(self.square_at(self.page.picture()), (0, 3), "fell while paused")
        self.page.key("P")
        start = time.monotonic()
        # Halfway between the first row's fall and the second's, p stops the fall again.
        time.sleep(max(0.0, start + 1.2 - time.monotonic()))
        self.page.key("p")
        self.assertEqual(self.square_at(self.page.picture()), (1, 3))
        self.page.key("Ctrl+P")
        sent = time.monotonic()
        time.sleep(max(0.0, sent + 1.2 - time.monotonic()))
        self.assertEqual(self.square_at(self.page.picture()), (1, 3), "fell after p, Ctrl+P")

    def test_down_while_paused_starts_no_fall_and_the_resumed_fall_is_fast(self):
        self.start_paused()
        for _ in range(3):
            self.page.key("Down")
        time.sleep(1.0)
        self.assertEqual(self.square_at(self.page.picture()), (0, 4), "Down started the fall")
        self.page.key("Pause")
        time.sleep(0.5)  # seven rows at 70 ms, none at 800
        self.assertGreaterEqual(self.square_at(self.page.picture())[0], 4)

    def test_down_held_with_repeats_every_30_ms_drops_a_row_every_70_ms(self):
        self.start_paused()
        self.page.key("Pause")
        time.sleep(0.1)
        start = time.monotonic()
        self.page.key("Down", up=False)
        repeats = 0
        while time.monotonic() - start < 0.49:
            time.sleep(max(0.0, start + 0.03 * (repeats + 1) - time.monotonic()))
            self.page.key("Down", repeat=True, up=False)
            repeats += 1
        before = time.monotonic() - start
        picture = self.page.picture()
        after = time.monotonic() - start
        self.page.key_up("Down")
        self.assertGreaterEqual(repeats, 10)
        row = self.square_at(picture)[0]
        # A row every 70 ms from the first press, give or take one for the timer's jitter: not
        # stalled by the repeats restarting it, not a row a repeat.
        self.assertGreaterEqual(row, int(before / 0.07) - 1, "after %.2f..%.2f s" % (before, after))
        self.assertLessEqual(row, int(after / 0.07) + 1, "after %.2f..%.2f s" % (before, after))

    def test_after_a_soft_drop_the_next_piece_falls_at_800_ms_again(self):
        self.start_paused()
        self.page.queue_piece(SQUARE, 0)
        self.page.restore(EMPTY, SQUARE, 0, 4, 11)
        self.page.record_ticks()
        self.page.key("Pause")
        self.page.key("Down")
        landed = ["." * 10] * 13 + ["....##...."] * 2
        settled = ["...##....."] * 2 + landed[2:]
        self.wait_for_board(settled)
        time.sleep(1.8)  # two more rows at 800 ms, or many at 70 ms if the soft drop went on
        self.page.key("Pause")
        # Read from the page's own tick times, not from when a screenshot happened to be taken:
        # the soft drop's ticks up to the one that settles the square, then a tick every 800 ms.
        ticks = self.page.ticks()
        gaps = [round(b - a) for a, b in zip(ticks, ticks[1:])]
        fast = next((i for i, gap in enumerate(gaps) if gap > 400), len(gaps))
        self.assertGreaterEqual(fast, 1, "no soft drop: %s" % gaps)
        after = gaps[fast:]
        self.assertTrue(after, "the next square never fell: %s" % gaps)
        self.assertTrue(all(gap >= 795 for gap in after), "the soft drop went on: %s" % gaps)
        # The next square one row down for each of those ticks, the landed square as it was.
        rows = len(after)
        self.assertEqual(self.page.picture().board(),
                         ["." * 10] * rows + settled[:2] + landed[2 + rows:], "gaps %s" % gaps)
        self.assertNoConsoleErrors()

    def test_other_keys_do_nothing_and_the_arrows_do_not_scroll_the_page(self):
        self.start_paused()
        before = self.page.picture()
        # A window shorter than the form at its smallest, so the page could scroll.
        self.page.driver.set_window_rect(width=500, height=200)
        self.page.wait_for("document.documentElement.scrollHeight > innerHeight")
        for name in ("a", "Enter", "Escape"):
            self.page.key(name)
        self.page.js("window.scrollTo(0, 0);")
        for name in ("Down", "Up", "Down", "Left", "Right"):
            self.page.key(name)
        self.assertEqual(self.page.js("return window.scrollY;"), 0)
        self.assertEqual(self.page.score(), "Score: 0")
        self.page.driver.set_window_rect(width=self.window[0], height=self.window[1])
        self.page.wait_for("document.documentElement.scrollHeight <= innerHeight")
        # Up turns the square into itself, Left and Right cancel out: the board is as it was.
        self.assertEqual(self.page.picture().board(), before.board())
        self.assertNoConsoleErrors()


if __name__ == "__main__":
    unittest.main()
