"""The touch controls on a phone-sized touch screen, driven with real touch events: each one does
what its key does, also pressed from the keyboard through its focus; Left, Right and Down held
repeat as held keys until the finger is lifted, the touch is cancelled or the page is hidden, and
press nothing under the game-over box or into the next game; nothing on them scrolls, zooms or
selects, and a whole game is played to its box and past it with them alone."""

import unittest

import browser
from browser import EMPTY

SQUARE, DOMINO = 3, 7
# A square settles in the top left corner; the next one has no room.
NO_ROOM = ["...####..."] * 2 + ["#########."] * 13
KEY_OF = {"Left": "Left", "Right": "Right", "Turn": "Up", "Down": "Down", "Pause": "Pause"}
# When a hold ends, in the page's own clock: the finger lifted, the touch taken over by the
# browser, or the page hidden.
ENDS = """
window.ends = [];
['pointerup', 'pointercancel'].forEach(function (type) {
  document.addEventListener(type, function () { ends.push([type, performance.now()]); }, true);
});
document.addEventListener('visibilitychange', function () {
  if (document.hidden) ends.push(['hidden', performance.now()]);
}, true);
"""


class TouchControls(browser.PageTest, unittest.TestCase):
    viewport = (390, 844)

    def setUp(self):
        super().setUp()
        self.page.emulate_device(*self.viewport, 3, touch=True)
        self.open()

    def controls(self):
        """Each control's accessible name and its box in CSS pixels."""
        return dict(self.page.js(
            "return [...document.querySelectorAll('#controls button')].map(b => {"
            "  var r = b.getBoundingClientRect();"
            "  return [b.getAttribute('aria-label'), [r.left, r.top, r.right, r.bottom]]; });"))

    def touch(self, box, kind):
        self.page.touch_box(box, {"touchStart": "start", "touchEnd": "end",
                                  "touchCancel": "cancel"}[kind])

    def tap(self, box):
        self.touch(box, "touchStart")
        self.touch(box, "touchEnd")

    def board(self):
        return self.page.picture().board()

    def test_five_named_buttons_off_the_board_and_on_the_screen(self):
        controls = self.controls()
        self.assertEqual(list(controls), ["Left", "Down", "Right", "Pause", "Turn"])
        names = {n["name"]["value"] for n in self.page.accessibility_tree()
                 if n.get("role", {}).get("value") == "button" and "name" in n}
        self.assertLessEqual(set(controls), names)
        board = self.page.js("return document.getElementById('board')"
                             ".getBoundingClientRect().toJSON();")
        for name, (left, top, right, bottom) in controls.items():
            self.assertGreaterEqual(min(right - left, bottom - top), 48, name)
            self.assertTrue(left >= 0 and top >= 0 and right <= self.viewport[0]
                            and bottom <= self.viewport[1], name + " off the screen")
            self.assertTrue(top >= board["bottom"] or right <= board["left"]
                            or left >= board["right"], name + " over the board")

    def test_each_control_does_what_its_key_does_and_nothing_scrolls_or_zooms(self):
        controls = self.controls()
        board = self.page.js("return document.getElementById('board')"
                             ".getBoundingClientRect().toJSON();")
        self.page.key("Pause")
        # A lying domino in the open: each of Left, Right and Turn changes the board, just as
        # its key does from the same start.
        for name in ("Left", "Right", "Turn"):
            with self.subTest(name):
                self.page.restore(EMPTY, DOMINO, 0, 4, 5)
                start = self.board()
                self.tap(controls[name])
                tapped = self.board()
                self.page.restore(EMPTY, DOMINO, 0, 4, 5)
                self.page.key(KEY_OF[name])
                self.assertEqual(tapped, self.board())
                self.assertNotEqual(tapped, start)
        # Pause resumes the fall and Down drops the piece a row every 70 ms.
        self.page.restore(EMPTY, SQUARE, 0, 4, 0)
        self.page.record_ticks()
        self.tap(controls["Pause"])
        self.tap(controls["Down"])
        pressed = self.page.keys("Down")[-1]
        browser.wait_until(lambda: self.piece_rows(self.page.picture())[-1] >= 5, 5,
                           "Down did not drop")
        ticks = self.page.ticks()[:4]
        gaps = [round(b - a) for a, b in zip([pressed] + ticks, ticks)]
        self.assertTrue(all(gap < 400 for gap in gaps), "Down did not drop: %s ms" % gaps)
        # Pause stops it again: for a second of the page's clock the game takes no tick.
        self.tap(controls["Pause"])
        stopped = self.page.keys("Pause")[-1]
        held = self.board()
        self.page.wait_for_time(self.page.now() + 1000)
        self.assertEqual([t for t in self.page.ticks() if t > stopped], [], "fell while paused")
        self.assertEqual(self.board(), held, "fell while paused")
        # Nothing the touches did moved or zoomed the page. Headless Chromium makes no scroll,
        # pinch or long-press menu of touches even on a bare page, so what keeps a phone's
        # browser from them is read back as the page declares it: no touch gesture, no
        # selection and no menu on the board and the controls.
        self.assertEqual(self.page.js(
            "return [scrollX, scrollY, visualViewport.scale, getSelection().toString()];"),
            [0, 0, 1, ""])
        declared = self.page.js(
            "return ['board', 'form', 'controls'].map(id => document.getElementById(id))"
            "  .concat([...document.querySelectorAll('#controls button')]).map(e => {"
            "    var s = getComputedStyle(e);"
            "    var menu = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
            "    e.dispatchEvent(menu);"
            "    return [e.id || e.getAttribute('aria-label'), s.touchAction, s.userSelect,"
            "            menu.defaultPrevented]; });")
        self.assertEqual([d for d in declared if d[1:] != ["none", "none", True]], [])
        self.assertNoConsoleErrors()

    def test_enter_or_space_on_a_focused_control_presses_it(self):
        # A keyboard, a switch or a screen reader presses a control through its focus: each
        # Enter and each Space is the control's key taken once.
        if self.page.engine == "firefox":
            self.page.cannot("headless Firefox's window never has the focus, and its buttons "
                             "take Enter and Space only in a focused window")
        controls = self.controls()
        self.page.key("Pause")
        self.page.record_ticks()
        for name in controls:
            self.page.js("document.querySelector('#controls [aria-label=\"' + arguments[0] + "
                         "'\"]').focus();", name)
            self.page.key("Enter")
            self.page.key("Space")
        self.assertEqual([key for key, _ in self.page.keys()],
                         [browser.KEYS[KEY_OF[name]][0] for name in controls for _ in ("Enter", "Space")])

    def test_a_held_control_repeats_as_a_held_key_until_it_is_let_go(self):
        # Left held: a shift at the press, the first repeat 450 ms later, then one every 33 ms,
        # in the page's own clock, until the finger is lifted, the browser takes the touch over
        # for a gesture (a pointercancel) or the page is hidden by a switch to another app; after
        # that none, even once the page is shown again with the finger still down. Pause held
        # pauses once: a held finger would otherwise pause and go on in turn.
        cases = [("Left", "touchEnd", True), ("Left", "touchCancel", True),
                 ("Left", "hidden", True), ("Pause", "touchEnd", False)]
        controls = self.controls()
        self.page.js(ENDS)
        self.page.key("Pause")
        for name, end, repeats in cases:
            with self.subTest(name=name, end=end):
                self.page.restore(EMPTY, SQUARE, 0, 4, 0)
                self.page.record_ticks()
                self.page.js("ends.length = 0;")
                self.touch(controls[name], "touchStart")
                first = browser.wait_until(lambda: self.page.keys(KEY_OF[name]), 5,
                                           "the press did not reach the game")[0]
                self.page.wait_for_time(first + 1200)
                if end == "hidden":
                    self.page.set_window_state("minimized")
                    self.page.wait_for_time(self.page.now() + 500)
                    self.page.set_window_state("normal")
                else:
                    self.touch(controls[name], end)
                ended = browser.wait_until(lambda: self.page.js("return ends[0];"), 5,
                                           "the hold never ended")
                self.assertEqual(ended[0], {"touchEnd": "pointerup", "touchCancel":
                                            "pointercancel", "hidden": "hidden"}[end])
                self.page.wait_for_time(self.page.now() + 300)
                presses = self.page.keys(KEY_OF[name])
                if end == "hidden":
                    self.touch(controls[name], "touchEnd")
                after = [round(t - ended[1]) for t in presses if t > ended[1]]
                self.assertEqual(after, [], "pressed on after the hold ended (ms after it)")
                if not repeats:
                    self.assertEqual(len(presses), 1, "repeated")
                    continue
                gaps = sorted(b - a for a, b in zip(presses[1:], presses[2:]))
                self.assertGreaterEqual(len(gaps), 2, "did not repeat")
                # A busy machine makes a timer late, never early.
                self.assertTrue(445 <= presses[1] - first < 800,
                                "first repeat %.0f ms after the press" % (presses[1] - first))
                self.assertTrue(30 <= gaps[len(gaps) // 2] < 60,
                                "repeats %.0f ms apart" % gaps[len(gaps) // 2])
                self.assertLess(ended[1] - presses[-1], 300, "stopped repeating while held")
                self.assertEqual([line.find("#") for line in self.board()[:2]], [0, 0],
                                 "the board does not show the repeats")

    def test_down_held_drops_a_row_every_70_ms(self):
        controls = self.controls()
        self.page.key("Pause")
        self.page.record_ticks()
        # Down held, the fall running: a row every 70 ms from the press to the pause in the
        # page's own clock, give or take one, the repeats from 450 ms on stalling nothing.
        self.page.restore(EMPTY, SQUARE, 0, 4, 0)
        self.page.key("Pause")
        self.touch(controls["Down"], "touchStart")
        browser.wait_until(lambda: len(self.page.keys("Down")) > 2, 5, "Down did not repeat")
        self.page.key("Pause")
        picture = self.page.picture()
        self.touch(controls["Down"], "touchEnd")
        resumed, stopped = self.page.keys("Pause")[-2:]
        downs = self.page.keys("Down")
        self.assertGreater(len(downs), 1, "Down did not repeat")
        ticks = [t for t in self.page.ticks() if resumed < t < stopped]
        self.assertEqual(self.piece_rows(picture)[0], len(ticks), "not a row a tick")
        browser.assert_a_row_every_70_ms(self, ticks, downs[0], stopped)

    def test_a_control_held_as_the_game_ends_presses_nothing_under_the_box_nor_after_it(self):
        # The square in the corner settles at the next row's fall and the next one has no room.
        # Left is held and repeating all the while, and is still held when Enter dismisses the
        # box.
        controls = self.controls()
        self.page.key("Pause")
        self.page.queue_piece(SQUARE, 0)
        self.page.restore(NO_ROOM, SQUARE, 0, 0, 0)
        self.page.record_ticks()
        self.touch(controls["Left"], "touchStart")
        browser.wait_until(lambda: len(self.page.keys("Left")) > 2, 5, "Left did not repeat")
        self.page.key("Pause")
        self.page.key("Down")
        self.page.wait_for("document.getElementById('message').open", 5)
        self.page.record_ticks()
        canvas = "return document.getElementById('board').toDataURL();"
        board = self.page.js(canvas)
        self.page.wait_for_time(self.page.now() + 500)
        self.assertEqual(self.page.js(canvas), board, "Left moved the piece under the box")
        self.page.key("Enter")
        self.page.wait_for("!document.getElementById('message').open", 2)
        self.page.wait_for_time(self.page.now() + 500)
        self.touch(controls["Left"], "touchEnd")
        self.assertEqual(self.page.keys("Left"), [], "the held Left reached the game")
        self.assertEqual(self.page.score(), "Score: 0")

    def test_a_whole_game_with_the_controls_alone(self):
        controls = self.controls()
        for _ in range(10):
            self.page.queue_piece(SQUARE, 0)
        # Down held drops each piece as it comes: each square lands on the last, and the eighth
        # finds no room. The board is read from its canvas, as the box lies over it.
        self.touch(controls["Down"], "touchStart")
        self.page.wait_for("document.getElementById('message').open", 15)
        canvas = "return document.getElementById('board').toDataURL();"
        board = self.page.js(canvas)
        # The held Down goes on under the box for half a second of the page's clock, and each
        # control is tapped: the game takes none of them, nor a tick.
        self.page.record_ticks()
        self.page.wait_for_time(self.page.now() + 500)
        self.touch(controls["Down"], "touchEnd")
        for name, box in controls.items():
            self.tap(box)
        self.page.wait_for_time(self.page.now() + 300)
        self.assertEqual((self.page.ticks(), self.page.keys()), ([], []),
                         "a control reached the game under the box")
        self.assertTrue(self.page.js("return document.getElementById('message').open;"))
        self.assertEqual(self.page.js(canvas), board, "a control moved the piece under the box")
        ok = self.page.js("var r = document.getElementById('message-ok')"
                          ".getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];")
        self.assertGreaterEqual(min(ok[2] - ok[0], ok[3] - ok[1]), 48)
        self.tap(ok)
        self.page.wait_for("!document.getElementById('message').open", 2)
        self.assertEqual(self.page.score(), "Score: 0")
        self.tap(controls["Pause"])
        before = self.board()
        self.tap(controls["Left"])
        after = self.board()
        self.assertEqual([line.find("#") for line in after if "#" in line],
                         [line.find("#") - 1 for line in before if "#" in line])
        self.assertNoConsoleErrors()


class Landscape(TouchControls):
    """Beside the form, the controls are still five named buttons off the board; what they do
    is the same as in portrait."""

    viewport = (844, 390)
    test_each_control_does_what_its_key_does_and_nothing_scrolls_or_zooms = None
    test_a_held_control_repeats_as_a_held_key_until_it_is_let_go = None
    test_down_held_drops_a_row_every_70_ms = None
    test_a_whole_game_with_the_controls_alone = None
    test_enter_or_space_on_a_focused_control_presses_it = None
    test_a_control_held_as_the_game_ends_presses_nothing_under_the_box_nor_after_it = None


if __name__ == "__main__":
    unittest.main()
