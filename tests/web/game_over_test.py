"""A cleared row and the score, the game-over box with its three ways out and the browser's own
closing of it, the keyboard kept in the box, the box's own colours, and the new game, on the page
with real key events and a real click."""

import unittest

import browser
from browser import DARK, FACE, HIGHLIGHT, SHADOW

SQUARE, DOMINO = 3, 7
# Rows 13 and 14 lack only column 9, where a standing domino fills them both; above them a stack
# with a gap in column 8 is left standing.
STACK = (["." * 10] * 3 + ["########.#"] * 10 + ["#########."] * 2)
# After the clearing the stack stands from row 5: a square lands on it at rows 3 and 4, a standing
# domino on that at rows 1 and 2 in column 3, and the next square has no room. A shift to the
# right would still be free for it.
AFTER_CLEARING = ["." * 10] * 5 + ["########.#"] * 10
CAPTION = (0, 0, 128)
# Each side of the box and of its OK button read from outside in, a form pixel a step, across the
# middle of the side, from so many pixels out of it: the button's black frame, outside the button,
# the raised bevel's two pixels, lit at the top and left and dark then shadow at the bottom and
# right, and the face or the caption within.
BEVELS = {
    "message": (0, {"top": [HIGHLIGHT, HIGHLIGHT, CAPTION], "left": [HIGHLIGHT, HIGHLIGHT, FACE],
                    "bottom": [DARK, SHADOW, FACE], "right": [DARK, SHADOW, FACE]}),
    "message-ok": (1, {"top": [DARK, HIGHLIGHT, HIGHLIGHT, FACE],
                       "left": [DARK, HIGHLIGHT, HIGHLIGHT, FACE],
                       "bottom": [DARK, DARK, SHADOW, FACE], "right": [DARK, DARK, SHADOW, FACE]}),
}


class GameOver(browser.PageTest, unittest.TestCase):
    maxDiff = None

    def play_to_game_over(self):
        self.open()
        self.page.key("Pause")
        # The square and the domino that come after the first domino, the square with no room,
        # and the next game's.
        for shape, rotation in ((SQUARE, 0), (DOMINO, 1), (SQUARE, 0), (SQUARE, 0)):
            self.page.queue_piece(shape, rotation)
        self.page.restore(STACK, DOMINO, 1, 9, 13)
        self.page.key("Pause")
        self.page.wait_for("document.getElementById('score').textContent === 'Score: 20'", 3)
        self.assertEqual(self.page.picture().board(),
                         ["...##....."] * 2 + AFTER_CLEARING[2:])
        self.page.key("Down")
        self.page.wait_for("document.getElementById('score').textContent === 'Score: 20' && "
                           "document.getElementById('message').open", 5)

    def box_text(self):
        # The text's lines as the box shows them: under pre-line its own line breaks, which
        # WebKit's innerText joins into one line.
        return self.page.js("var b = document.getElementById('message'),"
                            "    t = document.getElementById('message-text');"
                            "return [document.getElementById('message-title').textContent,"
                            "        getComputedStyle(t).whiteSpace === 'pre-line' ?"
                            "          t.textContent : t.innerText,"
                            "        b.querySelectorAll('button').length];")

    def check_box_holds_the_game(self):
        title, text, buttons = self.box_text()
        self.assertEqual(title, "Windows Fallorix")
        self.assertEqual(text.splitlines(), ["Game Over", "Total Score: 20"])
        self.assertEqual(buttons, 1)
        picture = self.page.picture()
        self.keep(picture, "game-over.png")
        # The square with no room lies over the one that landed; nothing moves while the box is
        # up, neither by the timer nor by a game key: over more than a fall interval of the
        # page's clock the game takes no tick and no key.
        board = picture.board()
        self.page.record_ticks()
        self.page.wait_for_time(self.page.now() + 1000)
        for name in ("Right", "Down", "Pause", "Up", "Left"):
            self.page.key(name)
            self.assertTrue(self.page.js("return document.getElementById('message').open;"),
                            "a game key closed the box")
        self.page.wait_for_time(self.page.now() + 300)
        self.assertEqual((self.page.ticks(), self.page.keys()), ([], []),
                         "the game went on under the box")
        self.assertEqual(self.page.picture().board(), board)
        self.assertEqual(self.page.score(), "Score: 20")

    def check_new_game(self, dismissed):
        """`dismissed` is the page's clock just before the box was dismissed."""
        self.assertFalse(self.page.js("return document.getElementById('message').open;"))
        self.assertEqual(self.page.score(), "Score: 0")
        board = self.page.picture().board()
        self.assertEqual(board, ["...##....."] * 2 + ["." * 10] * 13)
        # The new game's timer runs at 800 ms, not at the last game's soft drop, and its keys
        # work.
        self.page.key("Right")
        browser.wait_until(self.page.ticks, 5, "the new game's square never fell")
        self.page.key("Pause")
        ticks = self.page.ticks()
        self.assertGreaterEqual(ticks[0] - dismissed, 795, "the new game's first row came early")
        rows = len(ticks)
        self.assertEqual(self.page.picture().board(),
                         ["." * 10] * rows + ["....##...."] * 2 + ["." * 10] * (13 - rows))
        self.assertNoConsoleErrors()

    def box_picture(self):
        """The box as it is on the screen now, and where it and its OK button lie in the picture:
        each as its left, top, right and bottom device pixel (the last two past the element)."""
        rects = self.page.js("""
            var px = parseFloat(getComputedStyle(document.documentElement)
                                .getPropertyValue('--px'));
            return [px].concat(['message', 'message-ok'].map(function (id) {
              var r = document.getElementById(id).getBoundingClientRect();
              return [r.left, r.top, r.right, r.bottom];
            }));""")
        px, box, ok = rects
        picture = self.page.picture_of("message", round((box[2] - box[0]) / px))
        ratio = picture.scale / px  # device pixels a CSS pixel

        def place(rect):
            return [(picture.left, picture.top)[i % 2] + round((rect[i] - box[i % 2]) * ratio)
                    for i in range(4)]
        return picture, {"message": place(box), "message-ok": place(ok)}

    def sides(self, picture, rect, steps, outside):
        """The pixels of each side of `rect` in `picture`, from `outside` form pixels out of it
        inwards, `steps` of them; each read in the middle of its form pixel, which a half pixel
        of the browser's rounding leaves within it."""
        s, rows = picture.scale, picture.rows
        left, top, right, bottom = rect
        x, y = (left + right) // 2, (top + bottom) // 2
        inwards = [s * (k - outside) + s // 2 for k in range(steps)]
        return {"top": [rows[top + d][x] for d in inwards],
                "left": [rows[y][left + d] for d in inwards],
                "bottom": [rows[bottom - 1 - d][x] for d in inwards],
                "right": [rows[y][right - 1 - d] for d in inwards]}

    def test_the_box_and_its_button_are_drawn_in_the_windows_own_colours(self):
        self.play_to_game_over()
        picture, rects = self.box_picture()
        self.keep(picture, "game-over-box.png")
        self.assertGreaterEqual(picture.scale, 3, "too small a form to read a pixel's middle")
        for element, (outside, expected) in BEVELS.items():
            self.assertEqual(self.sides(picture, rects[element], len(expected["top"]), outside),
                             expected, element)
        # The text and the button's caption are black: the darkest pixel of each, the text's
        # between the box's caption and the button, the caption's within the button's bevels, is
        # the window's text colour, not a browser's grey.
        s = picture.scale

        def darkest(left, top, right, bottom):
            return min(p for row in picture.rows[top:bottom] for p in row[left:right])
        box_left, box_top, box_right, _ = rects["message"]
        left, top, right, bottom = rects["message-ok"]
        self.assertEqual(darkest(box_left + 3 * s, box_top + 24 * s, box_right - 3 * s,
                                 top - 2 * s), DARK, "the text")
        self.assertEqual(darkest(left + 3 * s, top + 3 * s, right - 3 * s, bottom - 3 * s), DARK,
                         "OK's caption")

    def test_the_keyboard_stays_in_the_box(self):
        # Tab and Shift+Tab, however often, leave the keyboard on OK, where Enter dismisses the
        # box.
        self.play_to_game_over()
        for name in ("Tab", "Tab", "Shift+Tab", "Shift+Tab", "Tab"):
            self.page.key(name)
            self.assertEqual(self.page.js("return document.activeElement.id;"), "message-ok",
                             "after " + name)
        self.assertTrue(self.page.js("return document.getElementById('message').open;"))
        self.page.record_ticks()
        dismissed = self.page.now()
        self.page.key("Enter")
        self.check_new_game(dismissed)

    def test_ok_closes_the_box_and_a_new_game_begins(self):
        self.play_to_game_over()
        self.check_box_holds_the_game()
        dismissed = self.page.now()
        self.page.click("message-ok")
        self.check_new_game(dismissed)

    def test_enter_closes_the_box(self):
        self.play_to_game_over()
        self.check_box_holds_the_game()
        dismissed = self.page.now()
        self.page.key("Enter")
        self.check_new_game(dismissed)

    def test_escape_closes_the_box(self):
        self.play_to_game_over()
        self.check_box_holds_the_game()
        dismissed = self.page.now()
        self.page.key("Escape")
        self.check_new_game(dismissed)

    def test_the_box_closed_by_the_browser_starts_one_new_game_and_the_game_waits_under_it(self):
        # A lying domino after the new game's square: a second new game would show it.
        self.play_to_game_over()
        self.page.queue_piece(DOMINO, 0)
        self.check_box_holds_the_game()
        board = self.page.picture().board()
        # The game's own entries, called straight under the box as a late timer or a key might:
        # the game takes no key and moves nothing for a tick.
        taken = self.page.js("""
            for (let i = 0; i < 3; ++i) Module._fallorix_tick();
            return [0, 1, 2, 3, 4, 5, 6].map(i => Module._fallorix_key_down(i, 0));""")
        self.assertEqual(taken, [0] * 7)
        self.assertEqual(self.page.picture().board(), board)
        self.assertEqual(self.page.score(), "Score: 20")
        # The browser closes the box (a close request), and the page hears of it once; the
        # game's entry called again afterwards starts nothing more.
        self.page.record_ticks()
        dismissed = self.page.now()
        self.page.js("document.getElementById('message').close();")
        self.page.wait_for("document.getElementById('score').textContent === 'Score: 0'", 2)
        self.page.js("Module._fallorix_message_dismissed();")
        self.check_new_game(dismissed)


if __name__ == "__main__":
    unittest.main()
