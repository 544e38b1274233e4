"""The form fits the viewport at the largest whole number of device pixels per form pixel, on
desktops and phones, at every device pixel ratio and again after the ratio changes; each form
pixel stays one square of whole device pixels."""

import unittest

import browser
from browser import DARK, HIGHLIGHT, SHADOW

# A square at the top, columns 3 and 4: its edges and the panel's bevels within the top rows.
TOP_ROWS = 32
SQUARE_AT_TOP = ["...##....."] * 2 + ["." * 10] * 13


class Fit(browser.PageTest, unittest.TestCase):
    def show(self, width, height, ratio, touch=False):
        self.page.emulate_device(width, height, ratio, touch)

    def prepare(self):
        self.page.key("Pause")
        self.page.restore(SQUARE_AT_TOP, 3, 0, 3, 0)

    def assertEvenPixels(self, expected, where):
        picture = self.page.picture_of("board", browser.PANEL[2], TOP_ROWS)
        self.assertEqual(picture.scale, expected, where)
        n = expected
        uneven = sum(len({picture.rows[picture.top + y * n + j][picture.left + x * n + i]
                          for j in range(n) for i in range(n)}) != 1
                     for y in range(TOP_ROWS) for x in range(browser.PANEL[2]))
        self.assertEqual(uneven, 0, where + ": form pixels that are not one colour")
        at = lambda x, y: picture.at(x, y)
        self.assertEqual([at(70, 0), at(70, 1), at(143, 10), at(43, 8), at(70, 8), at(50, 29)],
                         [HIGHLIGHT, SHADOW, SHADOW, HIGHLIGHT, DARK, DARK], where)

    def test_the_largest_whole_scale_that_fits_at_each_ratio(self):
        cases = [  # viewport, device pixel ratio, touch, device pixels a form pixel
            ((1920, 937), 1, False, 3),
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
                self.show(width, height, ratio, touch)
                self.open()
                self.prepare()
                self.assertEvenPixels(expected, where)
                form = self.page.js("return document.getElementById('form')"
                                    ".getBoundingClientRect().toJSON();")
                self.assertGreaterEqual(form["left"], 0, where)
                self.assertGreaterEqual(form["top"], 0, where)
                self.assertLessEqual(form["right"], width, where)
                self.assertLessEqual(form["bottom"], height, where)
        self.assertNoConsoleErrors()

    def test_a_change_of_ratio_after_load_fits_the_form_again(self):
        self.show(1280, 720, 1)
        self.open()
        self.prepare()
        self.assertEvenPixels(2, "at load")
        # Browser zoom to 150 % and back: the viewport keeps its size, the ratio changes.
        for ratio, expected in ((1.5, 4), (1, 2), (3, 8)):
            self.show(1280, 720, ratio)
            self.page.wait_for("devicePixelRatio === %s" % ratio)
            self.page.picture()  # a frame, in which the browser tells the page of the change
            self.page.wait_for("document.getElementById('board').getBoundingClientRect().width"
                               " * devicePixelRatio === %d" % (browser.PANEL[2] * expected), 3)
            self.assertEvenPixels(expected, "at %s after load" % ratio)
        self.assertEqual(self.page.picture().board(), SQUARE_AT_TOP)

    def test_zoom_in_the_address_stays_a_fixed_choice(self):
        self.show(1920, 937, 1.5)
        self.open("#zoom=2")
        self.prepare()
        self.assertEvenPixels(4, "#zoom=2 at 1.5")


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
