"""What a screen reader is told by the page, read from Chromium's accessibility tree: the score
line a polite live region, the pause and its end another, the board a named picture, the game-over box an alert dialog described
by its text with OK focused, and a failed start an alert that says what failed. And the page under
a dark colour scheme and forced colours, the form keeping its own colours."""

import unittest

import browser
from browser import FACE, HIGHLIGHT

SQUARE, DOMINO = 3, 7
# A standing domino in column 9 fills the two bottom rows: 20 points.
TWO_ROWS = ["." * 10] * 13 + ["#########."] * 2
# A square settles in the top left corner; the next one has no room, the game is over. No row is
# full, so the score stays as it was.
NO_ROOM = ["...####..."] * 2 + ["#########."] * 13


class Tree:
    """The page's accessibility tree as Chromium gives it to screen readers."""

    def __init__(self, page):
        nodes = page.accessibility_tree()
        self.nodes = [n for n in nodes if not n.get("ignored")]
        self.by_id = {n["nodeId"]: n for n in nodes}

    @staticmethod
    def role(node):
        return node["role"].get("value")

    @staticmethod
    def name(node):
        return node.get("name", {}).get("value", "")

    @staticmethod
    def description(node):
        return node.get("description", {}).get("value", "")

    @staticmethod
    def properties(node):
        return {p["name"]: p["value"].get("value") for p in node.get("properties", [])}

    def statuses(self):
        """The live regions of role status, by the text each reads out."""
        return {self.text(n): n for n in self.nodes if self.role(n) == "status"}

    def with_role(self, role):
        found = [n for n in self.nodes if self.role(n) == role]
        if len(found) != 1:
            raise AssertionError("%d nodes of role %s in %s" % (
                len(found), role, sorted({self.role(n) for n in self.nodes})))
        return found[0]

    def text(self, node):
        """The text a screen reader reads out for the node's contents."""
        if self.role(node) == "StaticText":
            return self.name(node)
        return "".join(self.text(self.by_id[c]) for c in node.get("childIds", [])
                       if c in self.by_id)

    def focused(self):
        return [(self.role(n), self.name(n)) for n in self.nodes
                if self.properties(n).get("focused") and self.role(n) != "RootWebArea"]


class ScreenReader(browser.PageTest, unittest.TestCase):
    def drop(self, board, shape, rotation, col, row):
        """The board and falling piece put in place while paused, then the piece soft-dropped;
        a square comes next."""
        self.page.key("Pause")
        self.page.queue_piece(SQUARE, 0)
        self.page.restore(board, shape, rotation, col, row)
        self.page.key("Pause")
        self.page.key("Down")

    def test_score_board_and_game_over_box(self):
        self.open()
        self.drop(TWO_ROWS, DOMINO, 1, 9, 13)
        self.page.wait_for("document.getElementById('score').textContent === 'Score: 20'", 3)
        tree = Tree(self.page)
        score = tree.statuses().get("Score: 20")
        self.assertIsNotNone(score, "no live region reads the score: %s" % list(tree.statuses()))
        # A polite live region read out whole, so "Score: 20" is announced, not just "20".
        self.assertEqual(tree.properties(score).get("live"), "polite")
        self.assertTrue(tree.properties(score).get("atomic"))
        self.assertEqual(tree.text(score), "Score: 20")
        self.assertEqual(tree.name(tree.with_role("image")), "Fallorix board")
        self.assertEqual(tree.focused(), [])

        self.drop(NO_ROOM, SQUARE, 0, 0, 0)
        self.page.wait_for("document.getElementById('message').open", 5)
        # The fall stops at the game over too, and that is no pause.
        self.assertEqual(self.page.js("return document.getElementById('pause').textContent;"),
                         "Resumed")
        tree = Tree(self.page)
        box = tree.with_role("alertdialog")
        self.assertEqual(tree.name(box), "Windows Fallorix")
        self.assertEqual(tree.description(box).split(), "Game Over Total Score: 20".split())
        self.assertTrue(tree.properties(box).get("modal"))
        self.assertEqual(tree.focused(), [("button", "OK")])
        # Only the box is left to read while it is up: the form behind it is inert.
        self.assertNotIn("status", [tree.role(n) for n in tree.nodes])
        self.assertNoConsoleErrors()

    def test_pause_and_its_end_are_announced(self):
        self.open()
        for said in ["Paused", "Resumed", "Paused"]:
            self.page.key("Pause")
            self.page.wait_for(
                "document.getElementById('pause').textContent === %r" % said, 3)
            statuses = Tree(self.page).statuses()
            self.assertIn(said, statuses)
            properties = Tree.properties(statuses[said])
            self.assertEqual((properties.get("live"), properties.get("atomic")), ("polite", True))
        # Down while paused restarts no fall, so the pause goes on unannounced.
        self.page.key("Down")
        self.page.key("Left")
        self.assertEqual(self.page.js("return document.getElementById('pause').textContent;"),
                         "Paused")
        self.assertNoConsoleErrors()

    def test_a_failed_start_is_an_alert_that_says_so(self):
        site = self.serve_site_that_cannot_start()
        self.page.navigate(site.url)
        self.page.wait_for("document.getElementById('trouble').hidden === false", 10)
        tree = Tree(self.page)
        self.assertEqual(tree.text(tree.with_role("alert")),
                         "Fallorix could not start in this browser.")


class Preferences(browser.PageTest, unittest.TestCase):
    """The page as a dark desktop and a forced-colours desktop ask for it."""

    def page_colour_and_form(self, features):
        self.page.emulate_media(features)
        self.open()
        self.page.key("Pause")
        self.page.restore(["." * 10] * 14 + ["." * 9 + "#"], SQUARE, 0, 3, 0)
        background = self.page.js("return getComputedStyle(document.body).backgroundColor;")
        return background, self.page.picture()

    def test_dark_and_forced_colours_keep_the_form_as_it_is(self):
        light, classic = self.page_colour_and_form([])
        self.assertEqual(light, "rgb(0, 128, 128)")
        cases = {
            "dark": [{"name": "prefers-color-scheme", "value": "dark"}],
            "forced": [{"name": "forced-colors", "value": "active"}],
        }
        for name, features in cases.items():
            with self.subTest(name):
                background, picture = self.page_colour_and_form(features)
                self.keep(picture, "form-%s.png" % name)
                if name == "dark":
                    self.assertEqual(background, "rgb(0, 32, 32)")
                    theme = self.page.js(
                        "return [...document.querySelectorAll('meta[name=theme-color]')]"
                        ".filter(m => matchMedia(m.media).matches).map(m => m.content);")
                    self.assertEqual(theme, ["#002020"])
                # Every pixel of the form as without the preference: face, labels and board.
                changed = sum(a != b for row, was in zip(picture.rows, classic.rows)
                              for a, b in zip(row, was))
                self.assertEqual((picture.width, picture.height, changed),
                                 (classic.width, classic.height, 0), "pixels of the form changed")
                self.assertEqual(picture.at(2, 2), FACE)
                self.assertEqual(picture.panel_at(43, 8), HIGHLIGHT)
                self.assertTrue(any(max(p) < 48 for p in picture.rows[6]), "no dark score text")


if __name__ == "__main__":
    unittest.main()
