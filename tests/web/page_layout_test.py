"""The page shows the form as the desktop window lays it out: the texts in their bands, the
panel's bevels, the cells shrunk into the panel with the strip beside them, crisp at any scale.
Around the form: the page's heading, no reload on a pull, the Pause control that shows the pause,
and the update line clear of the form and the controls."""

import unittest

import browser
import updates_test
from browser import DARK, FACE, HIGHLIGHT, SHADOW
from fit_test import BOXES, gap

# A square at the top, columns 3 and 4, and one settled cell in the bottom right corner.
CORNER = ["." * 10] * 14 + ["." * 9 + "#"]


class PageLayout(browser.PageTest, unittest.TestCase):
    def prepared(self):
        self.open()
        self.page.key("Pause")  # hold the piece still
        self.page.restore(CORNER, 3, 0, 3, 0)
        return self.page.picture()

    def test_texts_title_and_their_bands(self):
        picture = self.prepared()
        self.keep(picture, "layout.png")
        self.assertEqual(self.page.js("return document.title;"), "Windows Fallorix")
        # The same title in the page as served, before the game sets it, and in the manifest.
        served = self.page.js(
            "return Promise.all([fetch('index.html').then(r => r.text()).then("
            "    t => new DOMParser().parseFromString(t, 'text/html').title),"
            "  fetch('manifest.webmanifest').then(r => r.json()).then(m => m.name)]);")
        self.assertEqual(served, ["Windows Fallorix", "Windows Fallorix"])
        self.assertEqual(self.page.score(), "Score: 0")
        credit = self.page.js("return document.getElementById('credit').textContent;")
        self.assertRegex(credit, r"^Fallorix \d+\.\d+\.\d+: arrows, Pause/P$")
        # Everything of the client area that is not face nor panel is text, and text lies only
        # in the top band (rows 0 to 12) and the bottom one (rows 231 to 243).
        left, top, width, height = browser.PANEL
        rows = set()
        for y in range(browser.CLIENT[1]):
            for x in range(browser.CLIENT[0]):
                inside = left <= x < left + width and top <= y < top + height
                if not inside and picture.at(x, y) != FACE:
                    rows.add(y)
        self.assertTrue(rows & set(range(0, 13)), "no score line")
        self.assertTrue(rows & set(range(231, 244)), "no credit line")
        self.assertEqual(rows - set(range(0, 13)) - set(range(231, 244)), set())
        self.assertNoConsoleErrors()

    def test_panel_bevels_cells_strip_and_stretch(self):
        picture = self.prepared()
        at = picture.panel_at
        probes = {  # the raised outer bevel, the lowered inner one, the face within
            "outer top": (70, 0, HIGHLIGHT), "outer left": (0, 100, HIGHLIGHT),
            "outer right": (143, 100, SHADOW), "outer bottom": (70, 213, SHADOW),
            "inner top": (70, 1, SHADOW), "inner left": (1, 100, SHADOW),
            "inner right": (142, 100, HIGHLIGHT), "inner bottom": (70, 212, HIGHLIGHT),
            "top right corner": (143, 0, SHADOW), "bottom left corner": (0, 213, SHADOW),
            "interior middle": (72, 107, FACE),
            # The square: image columns 42 to 69 land on panel columns 43 to 70, as image column
            # 35 is dropped; its rows 0 to 27 on panel rows 2 to 29.
            "square's lit left edge": (43, 8, HIGHLIGHT), "left of the square": (42, 8, FACE),
            "square's dark right edge": (70, 8, DARK), "right of the square": (71, 8, FACE),
            "square's lit top edge": (50, 2, HIGHLIGHT), "square's dark bottom": (50, 29, DARK),
            "below the square": (50, 30, FACE),
            # The corner cell: image columns 126 to 139 and rows 196 to 209 land on panel
            # columns 126 to 139 and rows 196 to 209, both dropped pixels being before them.
            "corner cell's lit left edge": (126, 200, HIGHLIGHT), "left of it": (125, 200, FACE),
            "corner cell's dark right edge": (139, 200, DARK),
            "corner cell's lit top edge": (130, 196, HIGHLIGHT), "above it": (130, 195, FACE),
            "corner cell's dark bottom": (130, 209, DARK),
        }
        for where, (x, y, color) in probes.items():
            self.assertEqual(at(x, y), color, where)
        # The 2-pixel strip of panel face between the picture and the right and bottom bevels.
        strip = [(x, y) for y in range(2, 212) for x in (140, 141)]
        strip += [(x, y) for y in (210, 211) for x in range(2, 142)]
        self.assertEqual([p for p in strip if at(*p) != FACE], [])
        # No colour is blended: every pixel of the picture is one of the four of the buttons.
        colors = {at(x, y) for y in range(2, 210) for x in range(2, 140)}
        self.assertEqual(colors, {FACE, HIGHLIGHT, SHADOW, DARK})
        self.assertEqual(picture.board(), ["...##....."] * 2 + ["." * 10] * 12 + ["." * 9 + "#"])


class PageAroundTheForm(browser.PageTest, unittest.TestCase):
    def test_a_pull_on_the_page_does_not_reload_it_and_a_heading_names_it(self):
        self.open()
        self.assertEqual(self.page.js(
            "var s = getComputedStyle(document.documentElement);"
            "return [s.overscrollBehaviorX, s.overscrollBehaviorY];"), ["none", "none"])
        heading = self.page.js(
            "var h = [...document.querySelectorAll('h1')];"
            "if (h.length !== 1) return [h.length];"
            "var r = h[0].getBoundingClientRect();"
            "return [1, h[0].textContent, r.width * r.height, getComputedStyle(h[0]).display];")
        self.assertEqual(heading[:2], [1, "Fallorix"])
        self.assertLessEqual(heading[2], 1, "the heading shows")
        self.assertNotEqual(heading[3], "none", "screen readers do not find the heading")

    def test_the_pause_control_shows_the_pause_and_stands_apart_from_turn(self):
        # A phone on its side, where the controls are beside the form.
        self.page.emulate_device(844, 390, 3, True)
        self.open()
        pause = "#controls [aria-label=Pause]"

        def shown():
            """Whether the control says it is pressed, and its top left and bottom right
            pixels: lit and dark raised, the other way round lowered."""
            size = self.page.js("return document.querySelector(arguments[0])"
                                ".getBoundingClientRect().width / document.getElementById("
                                "'board').getBoundingClientRect().width * 144;", pause)
            picture = self.page.picture_of(pause, round(size))
            # Each corner's form pixel read at its middle: the browser may lay a control out a
            # device pixel off its whole one.
            n, edge = picture.scale, round(size) - 1
            at = lambda x, y: picture.rows[picture.top + y * n + n // 2][
                picture.left + x * n + n // 2]
            return (self.page.js("return document.querySelector(arguments[0])"
                                 ".getAttribute('aria-pressed');", pause),
                    at(0, 0), at(edge, edge))

        raised, lowered = ("false", HIGHLIGHT, DARK), ("true", DARK, HIGHLIGHT)
        self.assertEqual(shown(), raised)
        # Paused by the key, then by the control as a screen reader presses it, and each time
        # going on again the other way.
        press = "document.querySelector(arguments[0]).click();"
        for pause_it, go_on in (("p", press), (press, "Pause")):
            for step, expected in ((pause_it, lowered), (go_on, raised)):
                if step == press:
                    self.page.js(step, pause)
                else:
                    self.page.key(step)
                self.assertEqual(shown(), expected, "after %s" % step)
        boxes = self.page.js(BOXES)["controls"]
        self.assertGreaterEqual(gap(boxes["Pause"], boxes["Turn"]),
                                boxes["Pause"][2] - boxes["Pause"][0])
        self.assertNoConsoleErrors()


class UpdateLine(updates_test.Release):
    """The line that says the next release is ready lies clear of the form and the controls,
    over nothing and under nothing, in a window and on a phone."""

    test_the_new_cache_holds_fresh_files_from_a_host_that_lets_browsers_keep_them = None
    test_a_new_page_gets_a_new_cache_and_the_next_load_runs_it = None

    def test_the_update_line_covers_nothing_and_nothing_covers_it(self):
        for viewport in (None, (375, 553, 2, True)):
            with self.subTest(viewport):
                if viewport:
                    self.page.emulate_device(*viewport)
                live, first = self.serve(cache_control="no-cache")
                self.next_release(live, "icon.svg", lambda svg: svg + b"\n<!-- next -->\n")
                self.reload_until_replaced(first)
                self.page.wait_for("!document.getElementById('update').hidden", 5)
                seen = self.page.js(BOXES)
                line = seen["update"]
                parts = dict(seen["controls"], form=seen["form"])
                self.assertEqual([name for name, box in parts.items() if gap(box, line) < 0],
                                 [], "under the line %s" % line)
                # What is on top at the line's corners and middle is the line.
                on_top = self.page.js(
                    "var r = document.getElementById('update').getBoundingClientRect();"
                    "return [[r.left + 1, r.top + 1], [r.right - 1, r.bottom - 1],"
                    "        [(r.left + r.right) / 2, (r.top + r.bottom) / 2]].map("
                    "  p => document.elementFromPoint(p[0], p[1]).id);")
                self.assertEqual(on_top, ["update"] * 3)


class Scaled(browser.PageTest):
    """At any device pixel ratio or zoom each of the form's pixels is a square of whole device
    pixels, all of one colour, and the panel shows what it shows at one to one. The form fits
    the 800 x 900 window (its viewport a little less tall) at the largest whole scale."""

    expected_scale = 3
    suffix = ""

    def test_every_form_pixel_is_a_whole_square(self):
        self.open(self.suffix)
        self.page.key("Pause")
        self.page.restore(CORNER, 3, 0, 3, 0)
        picture = self.page.picture()
        self.keep(picture, "scaled-%s%s.png" % (self.scale_factor, self.suffix.replace("#", "-")))
        self.assertEqual(picture.scale, self.expected_scale)
        n = picture.scale
        uneven = 0
        for y in range(browser.PANEL[1], browser.PANEL[1] + browser.PANEL[3]):
            for x in range(browser.PANEL[0], browser.PANEL[0] + browser.PANEL[2]):
                top = picture.top + y * n
                left = picture.left + x * n
                block = {picture.rows[top + j][left + i] for j in range(n) for i in range(n)}
                uneven += len(block) != 1
        self.assertEqual(uneven, 0, "form pixels that are not one colour")
        self.assertEqual(picture.board(), ["...##....."] * 2 + ["." * 10] * 12 + ["." * 9 + "#"])
        self.assertEqual(picture.panel_at(43, 8), HIGHLIGHT)
        self.assertEqual(picture.panel_at(70, 8), DARK)


class DoubleRatio(Scaled, unittest.TestCase):
    scale_factor = 2
    expected_scale = 6


class FractionalRatio(Scaled, unittest.TestCase):
    scale_factor = 1.5
    expected_scale = 4


class Zoomed(Scaled, unittest.TestCase):
    suffix = "#zoom=3"
    expected_scale = 3


if __name__ == "__main__":
    unittest.main()
