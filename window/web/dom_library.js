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

    // Every pixel of the window is a whole number of device pixels: the scale is the device pixel
    // ratio rounded to a whole number, at least one, times the page's optional zoom (#zoom=N).
    scale: function () {
      var zoom = 1;
      var asked = /(?:^#|&)zoom=(\d+)/.exec(location.hash);
      if (asked) zoom = Math.min(8, Math.max(1, parseInt(asked[1], 10)));
      var ratio = window.devicePixelRatio || 1;
      return { devicePixels: Math.max(1, Math.round(ratio)) * zoom, ratio: ratio };
    },

    fit: function () {
      var l = FallorixDom.layout;
      if (!l) return;
      var s = FallorixDom.scale();
      var n = s.devicePixels;
      var cssPixel = n / s.ratio;
      var form = FallorixDom.element('form');
      var root = document.documentElement;
      root.style.setProperty('--px', cssPixel + 'px');
      // The window's corner on a whole device pixel keeps every cell edge on one.
      var left = Math.max(0, Math.floor((window.innerWidth * s.ratio - l.clientWidth * n) / 2));
      form.style.left = left / s.ratio + 'px';
      form.style.top = '0px';
      form.style.width = l.clientWidth * cssPixel + 'px';
      form.style.height = l.clientHeight * cssPixel + 'px';
      var canvas = FallorixDom.element('board');
      canvas.width = l.panelWidth * n;
      canvas.height = l.panelHeight * n;
      canvas.style.left = l.panelLeft * cssPixel + 'px';
      canvas.style.top = l.panelTop * cssPixel + 'px';
      canvas.style.width = l.panelWidth * cssPixel + 'px';
      canvas.style.height = l.panelHeight * cssPixel + 'px';
      FallorixDom.place('score', l.scoreTop, l, cssPixel);
      FallorixDom.place('credit', l.creditTop, l, cssPixel);
      FallorixDom.blit();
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

    // Ticks and keys wait while the message box is up: the game's stack is set aside then and
    // must not be entered again until the player dismisses the box.
    modal: false,

    // A key the game answers to goes to it as its place on the list, and the page keeps no
    // default for it: the arrows move the piece, not the page. Every other key passes by.
    keyDown: function (event) {
      if (FallorixDom.modal) return;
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
    clearInterval(FallorixDom.countdown);
    FallorixDom.countdown = setInterval(function () {
      if (!FallorixDom.modal) Module['_fallorix_tick']();
    }, ms);
  },

  fallorix_dom_stop_countdown__deps: ['$FallorixDom'],
  fallorix_dom_stop_countdown: function () {
    clearInterval(FallorixDom.countdown);
    FallorixDom.countdown = 0;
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
