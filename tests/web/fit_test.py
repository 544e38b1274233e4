"""The form fits the viewport at the largest whole number of device pixels per form pixel, on
desktops and phones, at every device pixel ratio and again after a resize, a turn of the phone or
a change of the ratio, scroll bars or none; each form pixel of the whole panel stays one square
of whole device pixels, and on a phone every touch control is on the screen and off the form."""

import os
import unittest

import browser
from browser import DARK, FACE, HIGHLIGHT, SHADOW

# A square at the top, columns 3 and 4; with the panel's bevels it has an edge on every side.
SQUARE_AT_TOP = ["...##....."] * 2 + ["." * 10] * 13

# Where each form part and control is, in CSS pixels as (left, top, right, bottom).
BOXES = """
var box = e => { var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
var seen = {ratio: devicePixelRatio, controls: {},
            scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight]};
['form', 'board', 'credit', 'score', 'update'].forEach(
    id => seen[id] = box(document.getElementById(id)));
document.querySelectorAll('#controls button').forEach(
    b => seen.controls[b.getAttribute('aria-label')] = box(b));
return seen;"""


def gap(a, b):
    """How far apart two boxes are, across or down, whichever is more; below 0 they overlap."""
    return max(b[0] - a[2], a[0] - b[2], b[1] - a[3], a[1] - b[3])


def scale_of(seen):
    """Device pixels a form pixel, from the form's width."""
    return seen["form"][2] * seen["ratio"] / browser.CLIENT[0] - \
        seen["form"][0] * seen["ratio"] / browser.CLIENT[0]


class FitChecks(browser.PageTest):
    def prepare(self):
        self.page.key("Pause")
        self.page.restore(SQUARE_AT_TOP, 3, 0, 3, 0)

    def boxes(self):
        return self.page.js(BOXES)

    def assertEvenPixels(self, expected, where):
        """The whole panel at `expected` device pixels a form pixel, each one square, and its
        four bevels and the square's edges on the rows and columns they belong on."""
        picture = self.page.picture_of("board", browser.PANEL[2])
        self.assertEqual(picture.scale, expected, where)
        n = expected
        width, height = browser.PANEL[2:]
        self.assertGreaterEqual(len(picture.rows), picture.top + height * n, where)
        uneven = [(x, y) for y in range(height) for x in range(width)
                  if len({picture.rows[picture.top + y * n + j][picture.left + x * n + i]
                          for j in range(n) for i in range(n)}) != 1]
        self.assertEqual(uneven[:8], [], where + ": form pixels that are not one colour")
        at = lambda x, y: picture.at(x, y)
        probes = [(70, 0, HIGHLIGHT), (70, 1, SHADOW), (70, 212, HIGHLIGHT), (70, 213, SHADOW),
                  (0, 100, HIGHLIGHT), (1, 100, SHADOW), (142, 100, HIGHLIGHT),
                  (143, 100, SHADOW), (43, 8, HIGHLIGHT), (70, 8, DARK), (50, 29, DARK),
                  (50, 30, FACE), (72, 211, FACE)]
        self.assertEqual([(x, y, at(x, y)) for x, y, _ in probes], probes, where)

    def keep_screen(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        with open(os.path.join(SHOTS, name), "wb") as f:
            f.write(self.page.screenshot())

    def assertFitted(self, width, height, expected, where):
        """The form at the expected scale in the middle of the viewport, and nothing to scroll."""
        self.page.wait_for("Math.abs(document.getElementById('form').getBoundingClientRect()"
                           ".width * devicePixelRatio - %d) < 0.01" % (184 * expected), 5)
        # A window resized in steps (WebKitGTK's) may show the scale before its last size's
        # place: the form is given a moment to settle in the middle before it is judged.
        try:
            self.page.wait_for("(r => Math.abs(r.left - (innerWidth - r.right)) <= 1 && "
                               "Math.abs(r.top - (innerHeight - r.bottom)) <= 1)("
                               "document.getElementById('form').getBoundingClientRect())", 2)
        except AssertionError:
            pass
        seen = self.boxes()
        form = seen["form"]
        self.assertLessEqual(abs(form[0] - (width - form[2])), 1, where + ": off-centre")
        self.assertLessEqual(abs(form[1] - (height - form[3])), 1, where + ": off-centre")
        self.assertEqual(seen["scroll"], [width, height], where + ": the page scrolls")
        return seen


class Fit(FitChecks, unittest.TestCase):
    def test_the_largest_whole_scale_that_fits_at_each_ratio(self):
        cases = [  # viewport, device pixel ratio, touch, device pixels a form pixel
            ((1920, 937), 1, False, 3),
            ((368, 488), 1, False, 2),  # exactly twice the form
            ((1280, 720), 1, False, 2),
            ((1280, 720), 1.25, False, 3),
            ((1280, 720), 1.5, False, 4),
            ((1280, 720), 2, False, 5),
            ((1280, 720), 3, False, 8),
            ((390, 844), 3, True, 6),  # the width, controls below
            ((844, 390), 3, True, 4),  # the height, controls beside
        ]
        for (width, height), ratio, touch, expected in cases:
            where = "%dx%d @%s%s" % (width, height, ratio, " touch" if touch else "")
            with self.subTest(where):
                if ratio == 3 and self.page.engine_at_least("webkit", 2, 54):
                    self.page.cannot("WebKitGTK 2.54 (Debian 13) blends the board's top edge at "
                                     "a pixel ratio of 3: found, not mended yet")
                self.page.emulate_device(width, height, ratio, touch)
                self.open()
                self.prepare()
                self.assertEvenPixels(expected, where)
                form = self.boxes()["form"]
                self.assertTrue(form[0] >= 0 and form[1] >= 0 and form[2] <= width
                                and form[3] <= height, "%s: form at %s" % (where, form))
        self.assertNoConsoleErrors()

    def test_phones_fit_the_form_and_every_control(self):
        # The largest scale at which the form and the controls, 44 to 56 CSS pixels square and
        # 8 apart, fit: below the form upright (in one row where 6 controls' widths and 3 gaps
        # fit across, else in two), beside it on its side (three controls and three gaps on
        # each side).
        cases = [  # viewport, device pixel ratio, device pixels a form pixel
            ((280, 653), 1, 1), ((280, 653), 3, 4), ((320, 480), 1, 1), ((320, 568), 2, 3),
            ((360, 640), 3, 5), ((375, 553), 2, 4), ((390, 844), 3, 6), ((412, 915), 2.625, 5),
            ((414, 896), 2, 4), ((768, 1024), 2, 7), ((820, 1180), 2, 8),
            ((653, 280), 3, 3), ((480, 320), 1, 1), ((568, 320), 2, 2), ((640, 360), 3, 4),
            ((667, 375), 2, 3), ((844, 390), 3, 4), ((915, 412), 2.625, 4),
        ]
        for (width, height), ratio, expected in cases:
            where = "%dx%d @%s" % (width, height, ratio)
            with self.subTest(where):
                self.page.emulate_device(width, height, ratio, True)
                self.open()
                seen = self.boxes()
                if SHOTS and where in ("320x568 @2", "280x653 @3"):
                    self.keep_screen("phone-%dx%d-at-%s.png" % (width, height, ratio))
                self.assertAlmostEqual(scale_of(seen), expected, 3, where)
                form, controls = seen["form"], seen["controls"]
                screen = [0, 0, width, height]
                self.assertEqual(sorted(controls), ["Down", "Left", "Pause", "Right", "Turn"])
                for name, box in controls.items():
                    self.assertGreaterEqual(min(box[2] - box[0], box[3] - box[1]), 44,
                                            "%s: %s" % (where, name))
                    self.assertTrue(all(box[i] >= screen[i] - 1e-3 for i in (0, 1)) and
                                    all(box[i] <= screen[i] + 1e-3 for i in (2, 3)),
                                    "%s: %s off the screen at %s" % (where, name, box))
                    self.assertGreaterEqual(gap(box, form), 0,
                                            "%s: %s over the form" % (where, name))
                    others = [other for other, at in controls.items()
                              if other != name and gap(box, at) < 0]
                    self.assertEqual(others, [], "%s: %s over them" % (where, name))
                pause, turn = controls["Pause"], controls["Turn"]
                # Less a layout unit, which Firefox rounds to.
                self.assertGreaterEqual(gap(pause, turn), pause[2] - pause[0] - 0.05,
                                        where + ": Pause beside Turn")
        self.assertNoConsoleErrors()

    def test_a_resized_window_or_a_turned_phone_fits_again(self):
        self.page.emulate_device(1280, 900, 1)
        self.open()
        self.assertFitted(1280, 900, 3, "at load")
        for width, height, expected in ((500, 400, 1), (1280, 900, 3)):
            self.page.emulate_device(width, height, 1)
            self.assertFitted(width, height, expected, "at %dx%d" % (width, height))
        self.prepare()
        self.assertEvenPixels(3, "grown again")
        # A phone held upright and then on its side: the controls go from below the form to
        # beside it, all on the screen.
        self.page.emulate_device(390, 844, 3, True)
        self.open()
        self.page.emulate_device(844, 390, 3, True)
        self.page.wait_for("document.getElementById('form').getBoundingClientRect().bottom"
                           " <= 390", 5)
        seen = self.boxes()
        for name, box in seen["controls"].items():
            self.assertTrue(box[3] <= 390 and (box[2] <= seen["form"][0]
                                               or box[0] >= seen["form"][2]),
                            "%s at %s, not beside the form %s" % (name, box, seen["form"]))
        self.assertNoConsoleErrors()

    def test_zoom_in_the_address_stays_a_fixed_choice(self):
        self.page.emulate_device(1920, 937, 1.5)
        self.open("#zoom=2")
        self.prepare()
        self.assertEvenPixels(4, "#zoom=2 at 1.5")

    def test_a_change_of_ratio_after_load_fits_the_form_again(self):
        self.page.emulate_device(1280, 720, 1)
        self.open()
        self.prepare()
        self.assertEvenPixels(2, "at load")
        # Browser zoom to 150 % and back: the viewport keeps its size, the ratio changes.
        for ratio, expected in ((1.5, 4), (1, 2), (3, 8)):
            self.page.emulate_device(1280, 720, ratio)
            self.page.wait_for("devicePixelRatio === %s" % ratio)
            self.page.picture()  # a frame, in which the browser tells the page of the change
            self.page.wait_for("document.getElementById('board').getBoundingClientRect().width"
                               " * devicePixelRatio === %d" % (browser.PANEL[2] * expected), 3)
            self.assertEvenPixels(expected, "at %s after load" % ratio)
        self.assertEqual(self.page.picture().board(), SQUARE_AT_TOP)


class ScrollBars(FitChecks, unittest.TestCase):
    """With scroll bars that take room, as on a desktop: a form fitted to a large viewport and
    then a smaller one fits the smaller one whole, not what the old form's scroll bars leave."""

    scroll_bars = True

    def test_shrinking_fits_without_the_old_forms_scroll_bars(self):
        self.page.emulate_device(1920, 1080, 1)
        self.open()
        self.assertFitted(1920, 1080, 4, "at load")
        # The bars are there to be left out: a page taller than the viewport gets one.
        self.assertLess(self.page.js(
            "document.body.style.height = '2000px';"
            "var width = document.documentElement.clientWidth;"
            "document.body.style.height = ''; return width;"), 1920)
        self.page.emulate_device(1280, 740, 1)
        self.assertFitted(1280, 740, 3, "shrunk")
        self.prepare()
        self.assertEvenPixels(3, "shrunk")

class Zoom(FitChecks, unittest.TestCase):
    """The browser's own zoom in WebKit: each step, 120 % of the last, is a larger CSS pixel,
    and the form is fitted again to whole screen pixels. WebKitGTK 2.50 keeps the device pixel
    ratio as it was while it zooms, 2.54 counts the zoom in it as the other engines do: the
    screen's pixels a CSS pixel are the ratio before the zoom times the zoom, in both."""

    def test_a_zoomed_page_keeps_every_form_pixel_whole(self):
        self.open()
        screen_ratio = self.page.js("return devicePixelRatio;")
        zoom = 1.0
        for _ in range(3):
            self.page.zoom_in()
            zoom *= 1.2
            screen = ("document.getElementById('form').getBoundingClientRect().width * "
                      "%r / 184" % (screen_ratio * zoom))
            try:
                self.page.wait_for("Math.abs((s => s - Math.round(s))(%s)) < 0.005" % screen, 5)
            except AssertionError:
                pass
            scale = self.page.js("return " + screen + ";")
            self.assertAlmostEqual(scale, round(scale), delta=0.005,
                                   msg="at %d %%: screen pixels a form pixel" % round(100 * zoom))
            self.assertGreaterEqual(round(scale), 1)


SHOTS = browser.SHOTS


class InstalledApp(browser.PageTest, unittest.TestCase):
    folder_variable = "FALLORIX_SITE"

    def test_opens_standalone_with_a_maskable_icon_to_its_edges(self):
        self.open()
        manifest = self.page.js("return fetch('manifest.webmanifest').then(r => r.json());")
        self.assertEqual(manifest["display"], "standalone")
        maskable = [i for i in manifest["icons"] if i.get("purpose") == "maskable"]
        self.assertEqual(len(maskable), 1)
        # The mask keeps the middle 80 % circle: the board's colour reaches every edge and the
        # icon's own corners lie inside it.
        seen = self.page.js(
            "var image = new Image(); image.src = arguments[0];"
            "return image.decode().then(() => {"
            "  var c = document.createElement('canvas'); c.width = c.height = 512;"
            "  var g = c.getContext('2d'); g.drawImage(image, 0, 0);"
            "  var at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));"
            "  return [image.naturalWidth, at(0, 0), at(511, 511), at(255, 0), at(117, 117),"
            "          at(395, 395)]; });",
            maskable[0]["src"])
        board = [0x4b, 0x52, 0x5a]
        # The top left piece's lit corner and the bottom right cell's dark one, each less than
        # 205 pixels from the middle.
        self.assertEqual(seen, [512, board, board, board, [255] * 3, [0x1e] * 3])


if __name__ == "__main__":
    unittest.main()
