// The DOM work of the game's page, linked into fallorix.js with --js-library: the window's
// layout, the two labels, the board panel's canvas, the game's keys, the fall timer's countdown
// and the message box.
// The game itself and every pixel of the board are composed in WebAssembly; this only shows them.

mergeInto(LibraryManager.library, {
  $FallorixDom: {
    layout: null,
    pixels: null,       // the panel's last picture, a view of the game's memory
    panel: null,        // an off-page canvas holding the panel's pixels at their own size
    countdown: 0,
    firstBoard: false,
    keys: [],           // the browser's names of the game's keys, in the order the game takes

    element: function (id) {
      return document.getElementById(id);
    },

    // Every pixel of the window is the same whole number of device pixels, the largest at which
    // the form, with the touch controls when they are shown, fits the viewport; or, asked for
    // with #zoom=N, the device pixel ratio rounded to a whole number, at least one, times N.
    zoom: function () {
      var asked = /(?:^#|&)zoom=(\d+)/.exec(location.hash);
      return asked ? Math.min(8, Math.max(1, parseInt(asked[1], 10))) : 0;
    },

    // The touch controls show on any device with a coarse pointer: a touch screen.
    coarse: null,

    // Where the form and the five controls go, in form pixels from the corner of the group they
    // make, at `css` CSS pixels a form pixel, in a viewport `span` form pixels wide. A control is
    // at least 56 CSS pixels square. The three that move the piece are on the left, Pause and
    // Turn on the right: in one row below the form when the viewport is upright, at the board's
    // bottom beside it otherwise.
    arrange: function (l, css, controls, upright, span) {
      var at = { width: l.clientWidth, height: l.clientHeight, form: [0, 0], buttons: [] };
      if (!controls) return at;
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
    },

    fit: function () {
      var l = FallorixDom.layout;
      if (!l) return;
      var ratio = window.devicePixelRatio || 1;
      var room = document.documentElement;
      var roomWidth = room.clientWidth * ratio, roomHeight = room.clientHeight * ratio;
      var controls = !!(FallorixDom.coarse && FallorixDom.coarse.matches);
      var upright = room.clientHeight >= room.clientWidth;
      var zoom = FallorixDom.zoom();
      var n, at;
      if (zoom) {
        n = Math.max(1, Math.round(ratio)) * zoom;
        at = FallorixDom.arrange(l, n / ratio, controls, upright, Math.floor(roomWidth / n));
      } else {
        n = Math.max(1, Math.floor(Math.min(roomWidth / l.clientWidth,
                                            roomHeight / l.clientHeight)));
        for (;; --n) {
          at = FallorixDom.arrange(l, n / ratio, controls, upright, Math.floor(roomWidth / n));
          if (n === 1 || (at.width * n <= roomWidth && at.height * n <= roomHeight)) break;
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
      var left = Corner(roomWidth - at.width * n, (at.form[0] + l.panelLeft) * n);
      var top = Corner(roomHeight - at.height * n, (at.form[1] + l.panelTop) * n);
      function Css(devicePixels) { return devicePixels / ratio + 'px'; }
      var form = FallorixDom.element('form');
      form.style.left = Css(left + at.form[0] * n);
      form.style.top = Css(top + at.form[1] * n);
      form.style.width = l.clientWidth * cssPixel + 'px';
      form.style.height = l.clientHeight * cssPixel + 'px';
      var buttons = FallorixDom.element('controls');
      buttons.hidden = !controls || form.hidden;
      buttons.querySelectorAll('button').forEach(function (button, i) {
        if (!at.buttons[i]) return;
        button.style.left = Css(left + at.buttons[i][0] * n);
        button.style.top = Css(top + at.buttons[i][1] * n);
        button.style.width = button.style.height = at.size * cssPixel + 'px';
      });
      var canvas = FallorixDom.element('board');
      if (canvas.width !== l.panelWidth * n || canvas.height !== l.panelHeight * n) {
        canvas.width = l.panelWidth * n;
        canvas.height = l.panelHeight * n;
      }
      canvas.style.left = l.panelLeft * cssPixel + 'px';
      canvas.style.top = l.panelTop * cssPixel + 'px';
      canvas.style.width = l.panelWidth * cssPixel + 'px';
      canvas.style.height = l.panelHeight * cssPixel + 'px';
      FallorixDom.place('score', l.scoreTop, l, cssPixel);
      FallorixDom.place('credit', l.creditTop, l, cssPixel);
      FallorixDom.blit();
    },

    // Browser zoom and a move to a screen of another pixel density change the device pixel
    // ratio, which not every browser tells with a resize: a query for the ratio of now is
    // watched, and a new one made once it no longer holds.
    watchRatio: function () {
      if (!window.matchMedia) return;
      window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
          .addEventListener('change', function () {
            FallorixDom.fit();
            FallorixDom.watchRatio();
          }, { once: true });
    },

    // A press on a control is its key pressed once, through the same list the keys go through;
    // Left, Right and Down held go on as a held key repeats: a first repeat after 450 ms, then
    // one every 33 ms. Under the message box, as the keys, they do nothing.
    command: function (name) {
      var index = FallorixDom.keys.indexOf(name);
      if (index < 0 || FallorixDom.modal) return false;
      Module['_fallorix_key_down'](index);
      return true;
    },

    wireControls: function () {
      FallorixDom.element('controls').querySelectorAll('button').forEach(function (button) {
        var name = button.getAttribute('data-key');
        var repeat = 0;
        function release() {
          clearTimeout(repeat);
          clearInterval(repeat);
          repeat = 0;
          button.classList.remove('pressed');
        }
        function step() {
          if (!FallorixDom.command(name)) release();
        }
        button.addEventListener('pointerdown', function (event) {
          event.preventDefault();
          if (event.button !== 0) return;
          release();
          if (!FallorixDom.command(name)) return;
          button.classList.add('pressed');
          try { button.setPointerCapture(event.pointerId); } catch (e) {}
          if (button.hasAttribute('data-repeat')) {
            repeat = setTimeout(function () { repeat = setInterval(step, 33); }, 450);
          }
        });
        ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
          button.addEventListener(type, release);
        });
        // A keyboard's or a screen reader's press makes a click with no pointer before it.
        button.addEventListener('click', function (event) {
          if (event.detail === 0) FallorixDom.command(name);
        });
      });
      ['form', 'controls'].forEach(function (id) {
        FallorixDom.element(id).addEventListener('contextmenu', function (event) {
          event.preventDefault();
        });
      });
    },

    place: function (id, top, l, cssPixel) {
      var label = FallorixDom.element(id);
      label.style.top = top * cssPixel + 'px';
      label.style.height = l.lineHeight * cssPixel + 'px';
      label.style.lineHeight = l.lineHeight * cssPixel + 'px';
    },

    // Copies the panel's pixels onto the page's canvas, each one a square of whole device pixels.
    // At one device pixel each they are put there as they are; only a larger scale makes the
    // off-page canvas that the stretch copies from, so the first board needs one canvas context.
    blit: function () {
      var pixels = FallorixDom.pixels;
      if (!pixels) return;
      var canvas = FallorixDom.element('board');
      var ctx = canvas.getContext('2d', { alpha: false });
      if (canvas.width === pixels.width && canvas.height === pixels.height) {
        ctx.putImageData(pixels, 0, 0);
        return;
      }
      var from = FallorixDom.panel;
      if (!from) {
        from = FallorixDom.panel = document.createElement('canvas');
        from.width = pixels.width;
        from.height = pixels.height;
      }
      from.getContext('2d').putImageData(pixels, 0, 0);
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(from, 0, 0, canvas.width, canvas.height);
    },

    // The fall timer is held while the page is hidden: a hidden page's timers run at the
    // browser's own slower rhythm, so the piece waits instead, and a full interval starts when
    // the page is shown again. `interval` is the countdown the game asked for, 0 when it is
    // stopped; `countdown` the browser's timer, 0 while none runs.
    interval: 0,

    runCountdown: function () {
      FallorixDom.haltCountdown();
      if (document.hidden || !FallorixDom.interval) return;
      FallorixDom.countdown = setInterval(function () {
        if (!FallorixDom.modal) Module['_fallorix_tick']();
      }, FallorixDom.interval);
    },

    haltCountdown: function () {
      clearInterval(FallorixDom.countdown);
      FallorixDom.countdown = 0;
    },

    // Ticks and keys wait while the message box is up: the game's stack is set aside then and
    // must not be entered again until the player dismisses the box.
    modal: false,

    // A key the game answers to goes to it as its place on the list, and the page keeps no
    // default for it: the arrows move the piece, not the page. Every other key passes by, and so
    // does a letter held with Ctrl, Alt or Meta, which is the browser's or the desktop's shortcut.
    keyDown: function (event) {
      if (FallorixDom.modal) return;
      if (event.key.length === 1 && (event.ctrlKey || event.altKey || event.metaKey)) return;
      var index = FallorixDom.keys.indexOf(event.key);
      if (index < 0) return;
      event.preventDefault();
      Module['_fallorix_key_down'](index);
    },
  },

  fallorix_dom_lay_out__deps: ['$FallorixDom'],
  fallorix_dom_lay_out: function (title, clientWidth, clientHeight, panelLeft, panelTop,
                                  panelWidth, panelHeight, scoreTop, creditTop, lineHeight) {
    document.title = UTF8ToString(title);
    FallorixDom.layout = {
      clientWidth: clientWidth, clientHeight: clientHeight, panelLeft: panelLeft,
      panelTop: panelTop, panelWidth: panelWidth, panelHeight: panelHeight,
      scoreTop: scoreTop, creditTop: creditTop, lineHeight: lineHeight,
    };
    window.addEventListener('resize', FallorixDom.fit);
    window.addEventListener('hashchange', FallorixDom.fit);
    if (window.matchMedia) {
      FallorixDom.coarse = window.matchMedia('(any-pointer: coarse)');
      FallorixDom.coarse.addEventListener('change', FallorixDom.fit);
    }
    FallorixDom.watchRatio();
    FallorixDom.wireControls();
    document.addEventListener('visibilitychange', FallorixDom.runCountdown);
    document.addEventListener('keydown', FallorixDom.keyDown);
    FallorixDom.element('form').hidden = false;
    FallorixDom.fit();
  },

  fallorix_dom_set_score__deps: ['$FallorixDom'],
  fallorix_dom_set_score: function (caption) {
    FallorixDom.element('score').textContent = UTF8ToString(caption);
  },

  fallorix_dom_set_credit__deps: ['$FallorixDom'],
  fallorix_dom_set_credit: function (caption) {
    FallorixDom.element('credit').textContent = UTF8ToString(caption);
  },

  fallorix_dom_add_key__deps: ['$FallorixDom'],
  fallorix_dom_add_key: function (name) {
    FallorixDom.keys.push(UTF8ToString(name));
  },

  fallorix_dom_show_panel__deps: ['$FallorixDom'],
  fallorix_dom_show_panel: function (rgba, width, height, hasPiece) {
    FallorixDom.pixels = new ImageData(
        new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    FallorixDom.blit();
    // For benchmarks: when the first board of a game was painted, and the frame that shows it.
    if (hasPiece && !FallorixDom.firstBoard) {
      FallorixDom.firstBoard = true;
      performance.mark('fallorix-first-board');
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { performance.mark('fallorix-first-frame'); });
      });
    }
  },

  fallorix_dom_start_countdown__deps: ['$FallorixDom'],
  fallorix_dom_start_countdown: function (ms) {
    FallorixDom.interval = ms;
    FallorixDom.runCountdown();
  },

  fallorix_dom_stop_countdown__deps: ['$FallorixDom'],
  fallorix_dom_stop_countdown: function () {
    FallorixDom.interval = 0;
    FallorixDom.haltCountdown();
  },

  fallorix_dom_show_message__deps: ['$FallorixDom'],
  fallorix_dom_show_message: function (title, text) {
    var caption = UTF8ToString(title);
    var lines = UTF8ToString(text);
    return Asyncify.handleSleep(function (wakeUp) {
      var box = FallorixDom.element('message');
      var ok = FallorixDom.element('message-ok');
      FallorixDom.element('message-title').textContent = caption;
      FallorixDom.element('message-text').textContent = lines;
      FallorixDom.modal = true;
      var done = false;
      function dismiss(event) {
        if (event) event.preventDefault();
        if (done) return;
        done = true;
        box.removeEventListener('keydown', onKey);
        box.removeEventListener('cancel', dismiss);
        ok.removeEventListener('click', onClick);
        box.close();
        FallorixDom.modal = false;
        wakeUp();
      }
      function onKey(event) {
        if (event.key === 'Enter' || event.key === 'Escape') dismiss(event);
      }
      function onClick(event) { dismiss(event); }
      box.addEventListener('keydown', onKey);
      box.addEventListener('cancel', dismiss);
      ok.addEventListener('click', onClick);
      box.showModal();
      ok.focus();
    });
  },
});
