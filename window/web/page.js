// The game's page, run inline at the end of its body: lays the form out as soon as the page has
// been read, starts the game with the runtime and the window that come before this in the same
// script (game_runtime.js, dom_library.js), and keeps the site in the service worker's cache for
// playing offline. A browser that cannot run the game gets one line saying why.
'use strict';

(function () {
  var form = document.getElementById('form');
  var board = document.getElementById('board');
  var controls = document.getElementById('controls');
  // The window's geometry in its own pixels, which the build writes into the page from the
  // game's own layout.
  var layout = JSON.parse(form.getAttribute('data-layout'));
  var failed = false;

  function Say(line) {
    failed = true;
    var trouble = document.getElementById('trouble');
    form.hidden = true;
    controls.hidden = true;
    trouble.textContent = line;
    trouble.hidden = false;
  }

  // The script in the page's head starts the compile only where there is WebAssembly.
  if (!Module.compiled) {
    Say('Fallorix cannot run here: this browser has no WebAssembly.');
    return;
  }

  // Every pixel of the window is the same whole number of device pixels, the largest at which
  // the form, with the touch controls when they are shown, fits the viewport; or, asked for
  // with #zoom=N, the device pixel ratio rounded to a whole number, at least one, times N. The
  // board's canvas holds the panel's pixels at their own size, and the browser draws each one
  // as that many device pixels.
  function Zoom() {
    if (!location.hash) return 0;
    var asked = /(?:^#|&)zoom=(\d+)/.exec(location.hash);
    return asked ? Math.min(8, Math.max(1, parseInt(asked[1], 10))) : 0;
  }

  // The touch controls show on any device with a coarse pointer: a touch screen.
  var coarse = window.matchMedia ? window.matchMedia('(any-pointer: coarse)') : null;
  function WithControls() {
    return !!(coarse && coarse.matches) && !failed;
  }

  // Where the form and the five controls go, in form pixels from the corner of the group they
  // make, with controls `b` form pixels square and `g` apart. The three that move the piece are
  // on the left, Turn on the right, and Pause, which a thumb reaching for Turn must not hit, at
  // least a control's width from Turn. Below the form, in an upright viewport, they go in one
  // row, or where the row would not fit, Pause in a row of its own under the others. Beside it,
  // where the thumbs hold a phone on its side, Left, Down and Right at the board's bottom on the
  // left, Turn at the board's bottom on the right, and Pause above Turn at the board's top.
  function Below(l, b, g, oneRow) {
    var cluster = 3 * b + 2 * g;
    var row = Math.max(l.clientWidth, oneRow ? 6 * b + 3 * g : 4 * b + 3 * g);
    var y = l.clientHeight + g, turn = row - b, pause;
    if (oneRow) {
      pause = [Math.min(cluster + Math.floor((turn - cluster - b) / 2), turn - 2 * b), y];
    } else {
      pause = [Math.min(Math.floor((row - b) / 2), turn - 2 * b), y + b + g];
    }
    return { width: row, height: pause[1] + b, form: [Math.floor((row - l.clientWidth) / 2), 0],
             size: b, buttons: [[0, y], [b + g, y], [2 * (b + g), y], pause, [turn, y]] };
  }

  // Beside the form the two sides reach out to the viewport's edges, `span` form pixels apart.
  function Beside(l, b, g, span) {
    var side = 3 * b + 3 * g;
    var width = Math.max(l.clientWidth + 2 * side, span - 2 * g);
    var bottom = l.panelTop + l.panelHeight;
    var pause = Math.min(l.panelTop, bottom - 3 * b);
    var shift = Math.max(0, -pause);  // controls taller than the board push the form down
    var y = bottom - b + shift, x = width - b;
    return { width: width, height: Math.max(l.clientHeight, bottom) + shift,
             form: [Math.floor((width - l.clientWidth) / 2), shift], size: b,
             buttons: [[0, y], [b + g, y], [2 * (b + g), y], [x, pause + shift], [x, y]] };
  }

  // The arrangement at `n` device pixels a form pixel that fits the room, with the largest
  // controls, from 56 CSS pixels square down to 44: below the form first in an upright viewport,
  // beside it first otherwise, and the other way where that alone fits. Where none fits, the
  // first way with the smallest controls.
  function Arrange(l, n, ratio, withControls, upright, room) {
    if (!withControls) {
      return { width: l.clientWidth, height: l.clientHeight, form: [0, 0], buttons: [], fits:
               l.clientWidth * n <= room[0] && l.clientHeight * n <= room[1] };
    }
    var css = n / ratio, g = Math.ceil(8 / css);
    var most = Math.ceil(56 / css), least = Math.ceil(44 / css);
    var ways = upright ? ['row', 'rows', 'beside'] : ['beside', 'row', 'rows'];
    function Way(way, b) {
      var at = way === 'beside' ? Beside(l, b, g, Math.floor(room[0] / n))
                                : Below(l, b, g, way === 'row');
      at.fits = at.width * n <= room[0] && at.height * n <= room[1];
      return at;
    }
    for (var w = 0; w < ways.length; ++w) {
      for (var b = most; b >= least; --b) {
        var at = Way(ways[w], b);
        if (at.fits) return at;
      }
    }
    return Way(ways[0], least);
  }

  function Place(label, top, cssPixel) {
    label.style.top = top * cssPixel + 'px';
    label.style.height = layout.lineHeight * cssPixel + 'px';
    label.style.lineHeight = layout.lineHeight * cssPixel + 'px';
  }

  // The viewport as it is once the form fits it, in CSS pixels: a form laid out for a larger
  // one may have given the page scroll bars, which take room the fitted form leaves free.
  function Viewport() {
    var root = document.documentElement;
    root.style.overflow = 'hidden';
    var size = [root.clientWidth, root.clientHeight];
    root.style.overflow = '';
    return size;
  }

  var update = document.getElementById('update');

  // The browser lays boxes out in sixty-fourths of a CSS pixel, and a third of one, at a device
  // pixel ratio of 3, is not one of them: laid out at its length, the board's canvas would miss
  // a row of device pixels or cover one too many, and draw itself over them with a row of form
  // pixels one short. So there the canvas is laid out as many CSS pixels wide and high as it
  // shows device pixels, its corner where sixty-fourths put it on a whole device pixel, and a
  // transform, which the browser does not round, shrinks it by the device pixel ratio: every
  // engine then draws it unscaled, or shrunk by a whole number from a picture drawn larger.
  // Where its length is a whole number of sixty-fourths it is laid out at that length, with no
  // transform.
  function Sixtyfourths(css) {
    return Math.round(css * 64) / 64;
  }
  function InSixtyfourths(css) {
    return Math.abs(css * 64 - Math.round(css * 64)) < 1e-6;
  }

  // Device pixels a CSS pixel. Chromium, Firefox and WebKitGTK from 2.54 count their zoom in the
  // device pixel ratio; WebKitGTK 2.50 keeps the ratio at the screen's and tells the page of its
  // zoom nowhere else, but lays pages out in 64ths of a zoomed pixel (Chromium in 64ths of a
  // device pixel, Firefox in 60ths of a CSS pixel whatever the zoom): the narrowest width a box
  // can have but zero is that 64th, read off the smallest of a row of ever narrower boxes that is
  // not laid out as nothing.
  function DeviceRatio() {
    var ratio = window.devicePixelRatio || 1;
    var boxes = [];
    for (var width = 1 / 16; width > 1 / 1024; width /= 2) {
      var box = document.createElement('div');
      box.style.cssText = 'position:absolute;left:0;top:0;height:0;visibility:hidden';
      box.style.width = width + 'px';
      boxes.push(document.body.appendChild(box));
    }
    var unit = 0;
    boxes.forEach(function (box) {
      var width = box.getBoundingClientRect().width;
      if (width > 0) unit = width;
      box.remove();
    });
    if (!unit || Math.abs(60 * unit - 1) < 1e-3) return ratio;
    // WebKit cuts lengths down to its 64ths: the zoom read back is taken a hair smaller, so that
    // a length meant to be a whole number of device pixels is never cut to a 64th below it.
    var layoutScale = 1 / (64 * unit);
    if (Math.abs(layoutScale - 1) < 1e-3 || Math.abs(layoutScale - ratio) < 1e-3) return ratio;
    return ratio * layoutScale * (1 - 1e-6);
  }

  // `viewport` is the width and height to fit in, in CSS pixels, unless measured here. The line
  // at the page's foot, when it shows, keeps its height of the room for itself. A fit with the
  // viewport given takes the device pixel ratio as the browser gives it, since reading WebKit's
  // zoom lays the page out.
  var fitRatio = 0;
  function Fit(viewport) {
    var l = layout;
    var ratio = Array.isArray(viewport) ? window.devicePixelRatio || 1 : DeviceRatio();
    fitRatio = ratio;
    var size = Array.isArray(viewport) ? viewport : Viewport();
    var foot = update.hidden ? 0 : update.getBoundingClientRect().height;
    var room = [Math.floor(size[0] * ratio), Math.floor((size[1] - foot) * ratio)];
    var withControls = WithControls();
    var upright = size[1] >= size[0];
    var zoom = Zoom();
    var n, at;
    if (zoom) {
      n = Math.max(1, Math.round(ratio)) * zoom;
      at = Arrange(l, n, ratio, withControls, upright, room);
    } else {
      n = Math.max(1, Math.floor(Math.min(room[0] / l.clientWidth, room[1] / l.clientHeight)));
      for (;; --n) {
        at = Arrange(l, n, ratio, withControls, upright, room);
        if (n === 1 || at.fits) break;
      }
    }
    var cssPixel = n / ratio;
    document.documentElement.style.setProperty('--px', cssPixel + 'px');
    // The group's corner on a whole device pixel keeps every cell edge on one. The board's
    // canvas goes on a whole CSS pixel too where one is near: the browser lays boxes out in
    // fractions of a CSS pixel that a third or a fifth of one is not, and draws a canvas off
    // them with its edge rows blended.
    function Corner(free, inner) {
      var d = Math.max(0, Math.floor(free / 2));
      for (var step = 0; step < 32 && d - step >= 0; ++step) {
        var css = (d - step + inner) / ratio;
        if (Math.abs(css - Math.round(css)) < 1e-6) return d - step;
      }
      return d;
    }
    var left = Corner(room[0] - at.width * n, (at.form[0] + l.panelLeft) * n);
    var top = Corner(room[1] - at.height * n, (at.form[1] + l.panelTop) * n);
    function Css(devicePixels) { return devicePixels / ratio + 'px'; }
    var formLeft = Sixtyfourths((left + at.form[0] * n) / ratio);
    var formTop = Sixtyfourths((top + at.form[1] * n) / ratio);
    form.style.left = formLeft + 'px';
    form.style.top = formTop + 'px';
    form.style.width = l.clientWidth * cssPixel + 'px';
    form.style.height = l.clientHeight * cssPixel + 'px';
    controls.hidden = !withControls || form.hidden;
    if (withControls) controls.querySelectorAll('button').forEach(function (button, i) {
      button.style.left = Css(left + at.buttons[i][0] * n);
      button.style.top = Css(top + at.buttons[i][1] * n);
      button.style.width = button.style.height = at.size * cssPixel + 'px';
    });
    var boardLeft = Sixtyfourths((left + (at.form[0] + l.panelLeft) * n) / ratio);
    var boardTop = Sixtyfourths((top + (at.form[1] + l.panelTop) * n) / ratio);
    board.style.left = boardLeft - formLeft + 'px';
    board.style.top = boardTop - formTop + 'px';
    var exact = InSixtyfourths(l.panelWidth * cssPixel) && InSixtyfourths(l.panelHeight * cssPixel);
    board.style.width = l.panelWidth * (exact ? cssPixel : n) + 'px';
    board.style.height = l.panelHeight * (exact ? cssPixel : n) + 'px';
    board.style.transform = exact ? '' : 'scale(' + 1 / ratio + ')';
    if (board.width !== l.panelWidth * n || board.height !== l.panelHeight * n) {
      board.width = l.panelWidth * n;
      board.height = l.panelHeight * n;
      board.dispatchEvent(new Event('fallorix-resized'));
    }
    Place(document.getElementById('score'), l.scoreTop, cssPixel);
    Place(document.getElementById('credit'), l.creditTop, cssPixel);
  }

  // Browser zoom and a move to a screen of another pixel density change the device pixel
  // ratio, which not every browser tells with a resize: a query for the ratio of now is
  // watched, and a new one made once it no longer holds.
  function WatchRatio() {
    if (!window.matchMedia) return;
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
        .addEventListener('change', function () {
          Fit();
          WatchRatio();
        }, { once: true });
  }

  // The first fit, with the form still hidden, takes the window's inner size as the page's head
  // read it (game_code.js): nothing had been laid out, so there is no scroll bar to leave out, and
  // the browser lays the form out once, for the first frame, instead of once here and again after
  // its size has been set. A page opened zoomed in WebKit is fitted again once its first board
  // shows.
  Fit(Module.viewport);
  window.addEventListener('resize', Fit);
  window.addEventListener('hashchange', Fit);
  if (coarse) coarse.addEventListener('change', Fit);
  WatchRatio();

  // Calls `then` once the first board is on the screen: when the browser reports the page's
  // first contentful paint, or, in a browser that does not say when it painted, a fifth of a
  // second after the board.
  function OnceBoardPainted(then) {
    var fallback = setTimeout(then, 200);
    var types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (!types || types.indexOf('paint') < 0) return;
    new PerformanceObserver(function (list, observer) {
      if (!list.getEntriesByName('first-contentful-paint').length) return;
      observer.disconnect();
      clearTimeout(fallback);
      then();
    }).observe({ type: 'paint', buffered: true });
  }

  // The form's two lines show once the first board is on the screen. The first text a page lays
  // out waits on the browser for its font, and the board is what the player is waiting for: it
  // is a frame sooner without them.
  function ShowLines() {
    document.getElementById('score').hidden = false;
    document.getElementById('credit').hidden = false;
  }

  // Offline play: the worker keeps the site's files once the page has been opened. It is
  // registered once the first board is on the screen: the browser starting it would otherwise
  // share the first frame's time.
  function KeepForOffline() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('Fallorix plays online only: ' + error);
    });
  }

  // The first game starts when the player first sees the page: a page opened in a background
  // tab waits until its tab is shown.
  function ShowWhenSeen() {
    function Show() {
      if (document.visibilityState !== 'visible') return;
      document.removeEventListener('visibilitychange', Show);
      Module['_fallorix_first_seen']();
      OnceBoardPainted(function () {
        if (DeviceRatio() !== fitRatio) Fit();
        ShowLines();
        KeepForOffline();
      });
    }
    document.addEventListener('visibilitychange', Show);
    Show();
  }

  // The game's WebAssembly was compiled as the page's head was read (game_code.js); it is
  // instantiated here, and the game starts in this same task. The form shows with the game, so
  // that the page's first frame with anything in it has the first board. Where the compile went
  // to another thread, all of this waits for it.
  function Run(module) {
    try {
      StartGame(module, PageWindow);
      form.hidden = false;
      controls.hidden = !WithControls();
      Module._fallorix_start();
    } catch (error) {
      Fail(error);
      return;
    }
    performance.mark('fallorix-ready');
    ShowWhenSeen();
  }

  function Fail(error) {
    console.warn('Fallorix stopped: ' + error);
    Say('Fallorix could not start in this browser.');
  }

  if (Module.compiled instanceof WebAssembly.Module) Run(Module.compiled);
  else Module.compiled.then(Run, Fail);

  // A page that came from an older release's worker keeps playing it; once the new release's
  // worker has taken over, one line says that the next load brings it.
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      update.textContent = 'A new version of Fallorix is ready: reload the page to play it.';
      update.hidden = false;
      Fit();
    });
  }
})();
