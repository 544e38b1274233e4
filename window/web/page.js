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
  // make, at `css` CSS pixels a form pixel, in a viewport `span` form pixels wide. A control is
  // at least 56 CSS pixels square. The three that move the piece are on the left, Pause and
  // Turn on the right: in one row below the form when the viewport is upright, at the board's
  // bottom beside it otherwise.
  function Arrange(l, css, withControls, upright, span) {
    var at = { width: l.clientWidth, height: l.clientHeight, form: [0, 0], buttons: [] };
    if (!withControls) return at;
    var b = Math.ceil(56 / css), g = Math.ceil(8 / css);
    var x, y;
    if (upright) {
      var row = Math.max(l.clientWidth, 5 * b + 6 * g);
      x = Math.floor((row - l.clientWidth) / 2);
      at.form = [x, 0];
      at.width = row;
      at.height = l.clientHeight + g + b;
      y = l.clientHeight + g;
      var pause = Math.floor((3 * b + 2 * g + row - b) / 2) - Math.floor(b / 2);
      at.buttons = [[0, y], [b + g, y], [2 * (b + g), y], [pause, y], [row - b, y]];
    } else {
      // The two clusters go out to the viewport's sides, where the thumbs hold it.
      var side = 3 * b + 3 * g;
      at.width = Math.max(l.clientWidth + 2 * side, span - 2 * g);
      at.form = [Math.floor((at.width - l.clientWidth) / 2), 0];
      y = Math.max(0, l.panelTop + l.panelHeight - b);
      at.height = Math.max(l.clientHeight, y + b);
      x = at.width - b;
      at.buttons = [[0, y], [b + g, y], [2 * (b + g), y], [x - b - g, y], [x, y]];
    }
    at.size = b;
    return at;
  }

  function Place(label, top, cssPixel) {
    label.style.top = top * cssPixel + 'px';
    label.style.height = layout.lineHeight * cssPixel + 'px';
    label.style.lineHeight = layout.lineHeight * cssPixel + 'px';
  }

  // `viewport` is the width and height to fit in, in CSS pixels: the root's, without a scroll
  // bar, unless given.
  function Fit(viewport) {
    var l = layout;
    var ratio = window.devicePixelRatio || 1;
    var room = document.documentElement;
    var size = Array.isArray(viewport) ? viewport : [room.clientWidth, room.clientHeight];
    var roomWidth = size[0] * ratio, roomHeight = size[1] * ratio;
    var withControls = WithControls();
    var upright = size[1] >= size[0];
    var zoom = Zoom();
    var n, at;
    if (zoom) {
      n = Math.max(1, Math.round(ratio)) * zoom;
      at = Arrange(l, n / ratio, withControls, upright, Math.floor(roomWidth / n));
    } else {
      n = Math.max(1, Math.floor(Math.min(roomWidth / l.clientWidth,
                                          roomHeight / l.clientHeight)));
      for (;; --n) {
        at = Arrange(l, n / ratio, withControls, upright, Math.floor(roomWidth / n));
        if (n === 1 || (at.width * n <= roomWidth && at.height * n <= roomHeight)) break;
      }
    }
    var cssPixel = n / ratio;
    room.style.setProperty('--px', cssPixel + 'px');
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
    var left = Corner(roomWidth - at.width * n, (at.form[0] + l.panelLeft) * n);
    var top = Corner(roomHeight - at.height * n, (at.form[1] + l.panelTop) * n);
    function Css(devicePixels) { return devicePixels / ratio + 'px'; }
    form.style.left = Css(left + at.form[0] * n);
    form.style.top = Css(top + at.form[1] * n);
    form.style.width = l.clientWidth * cssPixel + 'px';
    form.style.height = l.clientHeight * cssPixel + 'px';
    controls.hidden = !withControls || form.hidden;
    if (withControls) controls.querySelectorAll('button').forEach(function (button, i) {
      button.style.left = Css(left + at.buttons[i][0] * n);
      button.style.top = Css(top + at.buttons[i][1] * n);
      button.style.width = button.style.height = at.size * cssPixel + 'px';
    });
    board.style.left = l.panelLeft * cssPixel + 'px';
    board.style.top = l.panelTop * cssPixel + 'px';
    board.style.width = l.panelWidth * cssPixel + 'px';
    board.style.height = l.panelHeight * cssPixel + 'px';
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
  // its size has been set.
  board.width = layout.panelWidth;
  board.height = layout.panelHeight;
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
        ShowLines();
        KeepForOffline();
      });
    }
    document.addEventListener('visibilitychange', Show);
    Show();
  }

  // The page's window, which also tells a screen reader of the pause and its end. The fall
  // timer stops for a pause and for a game over, whose box the game opens in the same call: a
  // stop that neither a box nor a new start follows within that call is a pause, and the next
  // start of the timer ends it.
  function WindowTellingPause(game) {
    var window = PageWindow(game);
    var stop = window.fallorix_dom_stop_countdown, start = window.fallorix_dom_start_countdown;
    var pause = document.getElementById('pause'), running = false, paused = false;
    window.fallorix_dom_stop_countdown = function () {
      stop();
      running = false;
      queueMicrotask(function () {
        if (running || paused || document.getElementById('message').open) return;
        paused = true;
        pause.textContent = 'Paused';
      });
    };
    window.fallorix_dom_start_countdown = function (ms) {
      start(ms);
      running = true;
      if (!paused) return;
      paused = false;
      pause.textContent = 'Resumed';
    };
    return window;
  }

  // The game's WebAssembly was compiled as the page's head was read (game_code.js); it is
  // instantiated here, and the game starts in this same task. The form shows with the game, so
  // that the page's first frame with anything in it has the first board. Where the compile went
  // to another thread, all of this waits for it.
  function Run(module) {
    try {
      StartGame(module, WindowTellingPause);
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
      var update = document.getElementById('update');
      update.textContent = 'A new version of Fallorix is ready: reload the page to play it.';
      update.hidden = false;
    });
  }
})();
