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
        self.page.record_ticks()
        self.page.key("Pause")  # a full interval starts now
        resumed = self.page.keys("Pause")[-1]
        browser.wait_until(lambda: len(self.page.ticks()) >= 3, 10, "the square never fell 3 rows")
        self.page.key("Pause")
        ticks = self.page.ticks()
        self.assertEqual(self.square_at(self.page.picture()), (len(ticks), 4), "a row a tick")
        # Tick n at n intervals from the resume in the page's own clock, give or take the timer's
        # lateness under load.
        late = [round(t - resumed - 800 * n) for n, t in enumerate(ticks, 1)]
        self.assertTrue(all(-5 <= ms < 400 for ms in late), "ms late: %s" % late)
        self.assertNoConsoleErrors()

    def test_pause_stops_the_fall_a_shift_still_moves_and_pause_resumes(self):
        # P pauses and goes on as Pause does, in either case; with Alt or Ctrl it is the browser's.
        self.start_paused()
        self.page.record_ticks()
        self.page.key("Left")
        self.page.key("Alt+P")
        self.assertEqual(self.square_at(self.page.picture()), (0, 3))
        # Over 1.8 s of the page's clock, more than two intervals, the game takes no tick.
        self.page.wait_for_time(self.page.now() + 1800)
        self.assertEqual(self.page.ticks(), [], "fell while paused")
        self.assertEqual(self.square_at(self.page.picture()), (0, 3), "fell while paused")
        self.page.key("P")
        resumed = self.page.keys("P")[-1]
        # Halfway between the first row's fall and the second's, p stops the fall again.
        first = browser.wait_until(self.page.ticks, 5, "P did not resume the fall")[0]
        self.page.wait_for_time(first + 400)
        self.page.key("p")
        stopped = self.page.keys("p")[-1]
        ticks = self.page.ticks()
        late = [round(t - resumed - 800 * n) for n, t in enumerate(ticks, 1)]
        self.assertTrue(all(-5 <= ms < 400 for ms in late), "ms late: %s" % late)
        fell = len(ticks)
        self.assertEqual(self.square_at(self.page.picture()), (fell, 3))
        self.page.key("Ctrl+P")
        self.page.wait_for_time(self.page.now() + 1200)
        self.assertEqual([t for t in self.page.ticks() if t > stopped], [], "fell after p, Ctrl+P")
        self.assertEqual(self.square_at(self.page.picture()), (fell, 3), "fell after p, Ctrl+P")

    def test_p_with_ctrl_alt_or_meta_is_the_browsers_and_only_what_the_game_takes_is_kept(self):
        # Each key as the browser reports it: whether the game took it, and whether the page kept
        # the browser's own action for it from happening. In this order the game pauses and goes
        # on in pairs.
        cases = [("Ctrl+P", False), ("Alt+P", False), ("Meta+P", False),
                 ("Ctrl+Shift+P", False), ("P", True), ("Ctrl+Pause", True), ("p", True),
                 ("Alt+Pause", True), ("Ctrl+Left", True), ("Alt+Right", True),
                 ("Meta+Up", True), ("Ctrl+a", False)]
        self.start_paused()
        self.page.record_ticks()
        # The modifiers' own presses, which a real keyboard sends as well, are not the keys'.
        self.page.js("window.keptFrom = [];"
                     "window.addEventListener('keydown', e => ['Control', 'Alt', 'Shift', 'Meta']"
                     "  .includes(e.key) || keptFrom.push(e.defaultPrevented));")
        for name, _ in cases:
            self.page.key(name)
        prevented = self.page.js("return keptFrom;")
        self.assertEqual(len(prevented), len(cases), "the page missed a key")
        self.assertEqual(list(zip((name for name, _ in cases), prevented)), cases,
                         "the browser's own action kept or let through wrongly")
        self.assertEqual([key for key, _ in self.page.keys()],
                         ["P", "Pause", "p", "Pause", "ArrowLeft", "ArrowRight", "ArrowUp"],
                         "the game took other keys")

    def test_down_while_paused_starts_no_fall_and_the_resumed_fall_is_fast(self):
        self.start_paused()
        self.page.record_ticks()
        for _ in range(3):
            self.page.key("Down")
        self.page.wait_for_time(self.page.now() + 1000)
        self.assertEqual(self.page.ticks(), [], "Down started the fall")
        self.assertEqual(self.square_at(self.page.picture()), (0, 4), "Down started the fall")
        self.page.key("Pause")
        resumed = self.page.keys("Pause")[-1]
        # Four rows down, each at 70 ms, none at 800 (where it has landed, its bottom is lower).
        browser.wait_until(lambda: self.piece_rows(self.page.picture())[-1] >= 5, 5,
                           "the square never fell four rows")
        ticks = self.page.ticks()[:4]
        gaps = [round(b - a) for a, b in zip([resumed] + ticks, ticks)]
        self.assertEqual(len(gaps), 4)
        self.assertTrue(all(gap < 400 for gap in gaps), "the fall was slow: %s ms" % gaps)

    def test_down_held_with_repeats_every_30_ms_drops_a_row_every_70_ms(self):
        self.start_paused()
        self.page.record_ticks()
        self.page.key("Pause")
        time.sleep(0.1)  # the fall under way at 800 ms when Down is pressed
        start = time.monotonic()
        self.page.key("Down", up=False)
        for repeat in range(1, 17):
            time.sleep(max(0.0, start + 0.03 * repeat - time.monotonic()))
            self.page.key("Down", repeat=True, up=False)
        self.page.key("Pause")
        self.page.key_up("Down")
        picture = self.page.picture()
        downs, (resumed, stopped) = self.page.keys("Down"), self.page.keys("Pause")
        self.assertEqual(len(downs), 17, "the page did not take each repeat")
        ticks = [t for t in self.page.ticks() if resumed < t < stopped]
        self.assertEqual(self.square_at(picture)[0], len(ticks), "not a row a tick")
        # Not stalled by the repeats restarting the timer, not a row a repeat.
        browser.assert_a_row_every_70_ms(self, ticks, downs[0], stopped)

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
        # Two more rows at 800 ms, or in a moment at 70 ms if the soft drop went on.
        more = len(self.page.ticks()) + 2
        browser.wait_until(lambda: len(self.page.ticks()) >= more, 5, "the next square never fell")
        self.page.key("Pause")
        # Read from the page's own tick times, not from when a screenshot happened to be taken:
        # the soft drop's ticks up to the one that settles the square and starts the 800 ms
        # countdown, then a tick on each of its beats. The timer keeps to its beats, so one
        # tick late makes the gap to the next one short: each is measured from the settling.
        ticks = self.page.ticks()
        gaps = [round(b - a) for a, b in zip(ticks, ticks[1:])]
        fast = next((i for i, gap in enumerate(gaps) if gap > 400), len(gaps))
        self.assertGreaterEqual(fast, 1, "no soft drop: %s" % gaps)
        late = [round(t - ticks[fast] - 800 * n) for n, t in enumerate(ticks[fast + 1:], 1)]
        self.assertTrue(late, "the next square never fell: %s" % gaps)
        self.assertTrue(all(ms >= -5 for ms in late), "the soft drop went on: %s" % gaps)
        # The next square one row down for each of those ticks, the landed square as it was.
        rows = len(late)
        self.assertEqual(self.page.picture().board(),
                         ["." * 10] * rows + settled[:2] + landed[2 + rows:], "gaps %s" % gaps)
        self.assertNoConsoleErrors()

    def test_other_keys_do_nothing_and_the_arrows_do_not_scroll_the_page(self):
        self.start_paused()
        before = self.page.picture()
        # A window shorter than the form at its smallest, so the page could scroll.
        self.page.set_window_size(500, 200)
        self.page.wait_for("document.documentElement.scrollHeight > innerHeight")
        for name in ("a", "Enter", "Escape"):
            self.page.key(name)
        self.page.js("window.scrollTo(0, 0); window.scrolled = [];"
                     "addEventListener('scroll', () => scrolled.push([scrollY, performance.now()]));")
        for name in ("Down", "Up", "Down", "Left", "Right"):
            self.page.key(name)
        # The browser scrolls for an arrow in an animation that starts some frames after the key:
        # a page that lets the arrows through is done scrolling 150 ms of its clock after the
        # last one. It is read a second after it, with every scroll it made.
        self.page.wait_for_time(self.page.now() + 1000)
        self.assertEqual((self.page.js("return scrolled;"), self.page.js("return scrollY;")),
                         ([], 0), "the arrows scrolled the page")
        self.assertEqual(self.page.score(), "Score: 0")
        self.page.set_window_size(*self.window)
        self.page.wait_for("document.documentElement.scrollHeight <= innerHeight")
        # Up turns the square into itself, Left and Right cancel out: the board is as it was.
        self.assertEqual(self.page.picture().board(), before.board())
        self.assertNoConsoleErrors()


if __name__ == "__main__":
    unittest.main()
