"""The touch controls on a phone-sized touch screen, driven with real touch events: each one does
what its key does, Left, Right and Down held repeat as held keys, nothing on them scrolls, zooms
or selects, and a whole game is played to its box and past it with them alone."""

import time
import unittest

import browser
from browser import EMPTY

SQUARE, DOMINO = 3, 7
KEY_OF = {"Left": "Left", "Right": "Right", "Turn": "Up", "Down": "Down", "Pause": "Pause"}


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
        self.page.touch_box(box, "end" if kind == "touchEnd" else "start")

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

    def test_held_controls_repeat_as_held_keys(self):
        controls = self.controls()
        self.page.key("Pause")
        self.page.restore(EMPTY, SQUARE, 0, 4, 0)
        self.page.record_ticks()
        # Left held: a shift at the press, the first repeat 450 ms later, then one every 33 ms,
        # in the page's own clock; the board shows as many shifts as the game took when read.
        self.touch(controls["Left"], "touchStart")
        time.sleep(0.25)
        taken = len(self.page.keys("Left"))
        early = self.board()
        taken = range(taken, len(self.page.keys("Left")) + 1)
        browser.wait_until(lambda: len(self.page.keys("Left")) >= 5, 5, "did not repeat")
        late = self.board()
        self.touch(controls["Left"], "touchEnd")
        lefts = self.page.keys("Left")
        self.assertIn([line.find("#") for line in early[:2]],
                      [[max(0, 4 - n)] * 2 for n in taken], "repeated too soon")
        self.assertGreaterEqual(lefts[1] - lefts[0], 445, "repeated too soon")
        self.assertLess(lefts[4] - lefts[0], 1000, "did not repeat")
        self.assertEqual([line.find("#") for line in late[:2]], [0, 0], "did not repeat")
        # Down held, the fall running: a row every 70 ms from the press to the pause in the
        # page's own clock, give or take one, the repeats from 450 ms on stalling nothing.
        self.page.restore(EMPTY, SQUARE, 0, 4, 0)
        self.page.key("Pause")
        self.touch(controls["Down"], "touchStart")
        time.sleep(0.6)  # past the first repeat at 450 ms
        self.page.key("Pause")
        picture = self.page.picture()
        self.touch(controls["Down"], "touchEnd")
        resumed, stopped = self.page.keys("Pause")[-2:]
        downs = self.page.keys("Down")
        self.assertGreater(len(downs), 1, "Down did not repeat")
        ticks = [t for t in self.page.ticks() if resumed < t < stopped]
        self.assertEqual(self.piece_rows(picture)[0], len(ticks), "not a row a tick")
        browser.assert_a_row_every_70_ms(self, ticks, downs[0], stopped)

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
    test_held_controls_repeat_as_held_keys = None
    test_a_whole_game_with_the_controls_alone = None


if __name__ == "__main__":
    unittest.main()
