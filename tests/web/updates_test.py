"""A returning player and the next release: two builds of the site served in turn on one origin,
the second made from a copy of the first with one file changed and its worker written again. The
new worker's cache holds the new files even where the host lets browsers keep files for an hour,
the old cache goes, the page says that the new version is ready and the next load runs it."""

import functools
import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

import browser
from accessibility_test import Tree

UPDATE_LINE = "A new version of Fallorix is ready: reload the page to play it."
CACHES = ("return caches.keys().then(keys => keys.filter(k => k.startsWith('fallorix-')));")


class _Handler(browser._Quiet):
    cache_control = None

    def end_headers(self):
        if self.cache_control:
            self.send_header("Cache-Control", self.cache_control)
        super().end_headers()


class Host(browser.Site):
    """The site's folder served as a static host that sends the given Cache-Control."""

    def __init__(self, folder, cache_control=None):
        handler = type("Handler", (_Handler,), {"cache_control": cache_control})
        self.server = browser._Server(("127.0.0.1", 0),
                                      functools.partial(handler, directory=folder))
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()


class Release(browser.PageTest, unittest.TestCase):
    folder_variable = "FALLORIX_SITE"

    def scratch(self):
        folder = tempfile.mkdtemp(prefix="fallorix-release-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder

    def next_release(self, folder, file, change):
        """Makes the next build in place: `change` rewrites the bytes of `file`, and the worker is
        written again for the new files."""
        path = os.path.join(folder, file)
        with open(path, "rb") as f:
            data = f.read()
        changed = change(data)
        self.assertNotEqual(changed, data)
        with open(path, "wb") as f:
            f.write(changed)
        source = os.environ["FALLORIX_WEB_SOURCE"]
        subprocess.run([os.environ["FALLORIX_CMAKE"], "-DSITE=" + folder,
                        "-DTEMPLATE=" + os.path.join(source, "sw.js.in"),
                        "-P", os.path.join(source, "service_worker.cmake")], check=True)

    def serve(self, **host):
        """The first release served from a folder the test can turn into the next."""
        live = self.scratch()
        shutil.copytree(os.environ["FALLORIX_SITE"], live, dirs_exist_ok=True)
        site = Host(live, **host)
        self.addCleanup(site.stop)
        self.page.open(site.url)
        self.page.wait_for("navigator.serviceWorker.controller !== null", 10)
        first = self.page.js(CACHES)
        self.assertEqual(len(first), 1)
        return live, first[0]

    def reload_until_replaced(self, old_cache):
        """A return visit: the page comes from the old worker's cache while the new worker
        installs and takes over."""
        self.page.reload()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            caches = self.page.js(CACHES)
            if old_cache not in caches and len(caches) == 1:
                return caches[0]
            time.sleep(0.1)
        self.fail("the next release's worker never replaced cache %s: %s" % (old_cache, caches))

    def test_the_new_cache_holds_fresh_files_from_a_host_that_lets_browsers_keep_them(self):
        live, first = self.serve(cache_control="max-age=3600")
        marker = b"\n<!-- the next release -->\n"
        self.next_release(live, "icon.svg", lambda svg: svg + marker)
        second = self.reload_until_replaced(first)
        svg = self.page.js("return caches.open(arguments[0]).then(c => c.match('icon.svg'))"
                           ".then(r => r.text());", second)
        self.assertTrue(svg.endswith(marker.decode()), "the new cache kept the old icon.svg")

    def test_a_new_page_gets_a_new_cache_and_the_next_load_runs_it(self):
        live, first = self.serve(cache_control="no-cache")
        self.assertEqual(self.page.js("return document.title;"), "Windows Fallorix")
        # The page carries the game and its window's title: the next release sets another.
        self.next_release(live, "index.html", lambda page: page.replace(
            b"<title>Windows Fallorix</title>", b"<title>Windows Fallorax</title>"))
        second = self.reload_until_replaced(first)
        self.assertRegex(second, r"^fallorix-[0-9a-f]{16}$")
        # The page the old worker served still plays the old game, and says one is ready.
        self.page.wait_for("!document.getElementById('update').hidden", 5)
        self.assertEqual(self.page.js("return document.title;"), "Windows Fallorix")
        self.assertEqual(self.page.js("return document.getElementById('update').textContent;"),
                         UPDATE_LINE)
        # A screen reader is told too: the line is a polite live region.
        if self.page.engine == "chromium":
            tree = Tree(self.page)
            told = [tree.properties(n).get("live") for n in tree.nodes
                    if tree.role(n) == "status" and tree.text(n) == UPDATE_LINE]
        else:  # the other engines' drivers give no accessibility tree: the page's own roles
            told = self.page.js("var e = document.getElementById('update');"
                                "return e.getAttribute('role') === 'status' ? ["
                                "  e.getAttribute('aria-live') || 'polite'] : [];")
        self.assertEqual(told, ["polite"], "the new version is not announced")
        self.page.reload()
        self.page.wait_for("performance.getEntriesByName('fallorix-first-board').length > 0")
        self.assertEqual(self.page.js("return document.title;"), "Windows Fallorax")
        self.assertTrue(self.page.js("return document.getElementById('update').hidden;"))
        self.assertEqual(self.page.js(CACHES), [second])
        self.assertNoConsoleErrors()

if __name__ == "__main__":
    unittest.main()
