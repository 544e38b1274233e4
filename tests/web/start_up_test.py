"""The page's start: the first game waits for the page to be seen, a browser that cannot run the
game says so in one line, and once opened the site plays offline from its service worker."""

import unittest

import browser


# When the page is first shown, in its own clock: heard on the way down to the document, before
# the page's own listener starts the game.
SHOWN = """
window.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'visible' && !window.shown) window.shown = performance.now();
}, true);
"""


def first_board_painted(page):
    return page.js("return performance.getEntriesByName('fallorix-first-board').length > 0;")


class HiddenStart(browser.PageTest, unittest.TestCase):
    # A minimised window's page is hidden, as a page opened in a background tab is.
    def test_first_game_waits_until_the_page_is_shown(self):
        page = self.page
        page.navigate("about:blank")
        page.hide()
        page.navigate(self.site.url, wait=False)
        page.wait_for("performance.getEntriesByName('fallorix-ready').length > 0")
        # A second of the page's clock hidden, and the first board only after it is shown.
        page.wait_for_time(page.js(
            "return performance.getEntriesByName('fallorix-ready')[0].startTime;") + 1000)
        self.assertEqual(page.js("return document.visibilityState;"), "hidden")
        self.assertFalse(first_board_painted(page), "a game started in a hidden page")
        page.js(SHOWN)
        page.show()
        page.wait_for("performance.getEntriesByName('fallorix-first-board').length > 0", 5)
        self.assertGreaterEqual(
            page.js("return performance.getEntriesByName('fallorix-first-board')[0].startTime;"),
            page.js("return shown;"), "a game started in a hidden page")
        picture = page.picture()
        self.keep(picture, "shown-after-hidden-start.png")
        rows = [line for line in picture.board() if "#" in line]
        self.assertTrue(rows and all(line.find("#") >= 3 and line.rfind("#") <= 6 for line in rows),
                        "\n".join(picture.board()))
        self.assertEqual(page.score(), "Score: 0")
        # Hiding and showing it again starts no second game: the piece stays where it was moved.
        page.key("Pause")
        page.key("Left")
        page.key("Left")
        board = page.picture().board()
        page.hide()
        page.wait_for("document.visibilityState === 'hidden'")
        page.show()
        page.wait_for("document.visibilityState === 'visible'")
        # Watched for a fifth of a second of the page's clock after it is shown again.
        end = page.now() + 200
        while True:
            self.assertEqual(page.picture().board(), board)
            if page.now() >= end:
                break
        self.assertNoConsoleErrors()


class Trouble(browser.PageTest, unittest.TestCase):
    """A browser that cannot run the game, and game code that does not start."""

    folder_variable = "FALLORIX_SITE"

    def trouble_line(self):
        self.page.wait_for("document.getElementById('trouble').hidden === false", 10)
        self.assertTrue(self.page.js("return document.getElementById('form').hidden;"))
        return self.page.js("return document.getElementById('trouble').textContent;")

    def test_without_webassembly_the_page_says_so(self):
        self.page.add_script_on_new_document("delete window.WebAssembly;")
        self.page.navigate(self.site.url)
        self.assertEqual(self.trouble_line(),
                         "Fallorix cannot run here: this browser has no WebAssembly.")

    def test_a_browser_that_compiles_only_on_another_thread_plays(self):
        # Some browsers refuse to compile a module of this size on the page's own thread.
        self.page.add_script_on_new_document("""
            WebAssembly.Module = function () {
              throw new RangeError('too large to compile on the page\\'s thread'); };""")
        self.page.navigate(self.site.url)
        self.page.wait_for("performance.getEntriesByName('fallorix-first-board').length > 0")
        self.assertTrue(self.page.js("return document.getElementById('trouble').hidden;"))
        self.assertEqual(self.page.score(), "Score: 0")
        self.assertTrue(any("#" in line for line in self.page.picture().board()))

    def test_a_browser_that_does_not_say_when_it_painted_shows_both_lines_and_keeps_the_site(self):
        # The form's lines and the offline worker wait for the first board's paint, which not
        # every browser reports.
        self.page.add_script_on_new_document("delete window.PerformanceObserver;")
        self.page.navigate(self.site.url)
        self.page.wait_for("!document.getElementById('score').hidden && "
                           "!document.getElementById('credit').hidden", 5)
        picture = self.page.picture()
        for name, row in (("score", 6), ("credit", 237)):
            self.assertTrue(any(max(picture.at(x, row)) < 48 for x in range(browser.CLIENT[0])),
                            "no %s line" % name)
        self.page.wait_for("navigator.serviceWorker.controller !== null", 10)

    def test_game_code_that_does_not_start_is_one_clear_line(self):
        site = self.serve_site_that_cannot_start()
        self.page.navigate(site.url)
        self.assertEqual(self.trouble_line(), "Fallorix could not start in this browser.")
        self.assertEqual(self.page.js("return document.getElementById('controls').hidden;"), True)


class TheSite(browser.PageTest, unittest.TestCase):
    """The site as it is shipped: strict, self-contained and playable offline."""

    folder_variable = "FALLORIX_SITE"

    def test_plays_with_nothing_from_elsewhere_and_nothing_stored(self):
        self.open()
        self.page.key("Left")
        self.page.key("Down")
        # Played until the dropped piece reaches the bottom row.
        browser.wait_until(lambda: "#" in self.page.picture().board()[14], 5,
                           "the piece never reached the bottom")
        csp = self.page.js("return document.querySelector("
                           "'meta[http-equiv=\"Content-Security-Policy\"]').content;")
        self.assertIn("default-src 'self'", csp)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", csp)
        origins = self.page.js("return performance.getEntriesByType('resource')"
                               ".map(e => new URL(e.name).origin);")
        self.assertEqual(set(origins), {self.site.url.rstrip("/")})
        self.assertEqual(self.page.js("return [localStorage.length, sessionStorage.length,"
                                      " document.cookie];"), [0, 0, ""])
        self.assertEqual(self.page.js("return indexedDB.databases().then(d => d.length);"), 0)
        self.assertNoConsoleErrors()

    def test_each_visit_deals_a_first_piece_of_its_own(self):
        # Each load starts the game afresh. Dealt evenly, no one first piece, as it shows on the
        # board, comes up more than one time in eight (the square's four turns look alike); in
        # 30 loads even one in two would happen about once in a million runs.
        seen = {}
        for _ in range(30):
            self.open()
            cells = [(r, c) for r, line in enumerate(self.page.picture().board())
                     for c, mark in enumerate(line) if mark == "#"]
            top = min(r for r, _ in cells)
            piece = tuple(sorted((r - top, c) for r, c in cells))
            seen[piece] = seen.get(piece, 0) + 1
        self.assertLessEqual(max(seen.values()), 15, "first pieces dealt: %s" % sorted(
            seen.values(), reverse=True))

    def test_reloads_offline_from_the_service_worker(self):
        self.open()
        self.page.wait_for("navigator.serviceWorker.controller !== null", 10)
        cached = self.page.js("return caches.keys().then(keys => Promise.all(keys.map("
                              " k => caches.open(k).then(c => c.keys()).then("
                              "  r => [k, r.length]))));")
        self.assertEqual(len(cached), 1)
        self.assertRegex(cached[0][0], r"^fallorix-[0-9a-f]{16}$")
        self.assertEqual(cached[0][1], 7)
        self.site.stop()
        self.page.reload()
        self.page.wait_for("performance.getEntriesByName('fallorix-first-board').length > 0", 10)
        picture = self.page.picture()
        self.keep(picture, "offline-reload.png")
        self.assertTrue(any("#" in line for line in picture.board()))
        self.assertEqual(self.page.score(), "Score: 0")
        self.assertNoConsoleErrors()


if __name__ == "__main__":
    unittest.main()
