// The DOM work of the game's page: the window's side of the game, which the game's WebAssembly
// imports (game_runtime.js): the score line, the board panel's canvas, the game's keys and touch
// controls, the fall timer's countdown and the message box. The page lays the window out itself
// (page.js). The game itself, every pixel of the board and which keys the game takes are decided
// in WebAssembly; this only shows them and passes the page's events on.
'use strict';

function PageWindow(game) {
  var FallorixDom = {
    countdown: 0,
    firstBoard: false,
    keys: [],           // the browser's names of the game's keys, in the order the game takes

    element: function (id) {
      return document.getElementById(id);
    },

    // The board's canvas holds as many pixels as it shows device pixels (the page sizes it as it
    // fits the form, and says so with a fallorix-resized event): the canvas itself draws each of
    // the panel's pixels as a square of them, so the browser shows the canvas unscaled. A canvas
    // that the browser scales is smoothed by some engines whatever its image rendering says.
    drawBoard: function () {
      var board = FallorixDom.element('board');
      if (!FallorixDom.panel) return;
      var context = board.getContext('2d', { alpha: false });
      context.imageSmoothingEnabled = false;
      context.drawImage(FallorixDom.panel, 0, 0, board.width, board.height);
    },

    // A press on a control is its key pressed once, through the same list the keys go through;
    // Left, Right and Down held go on as a held key repeats: a first repeat after 450 ms, then
    // one every 33 ms. True when the game took it: under the message box, as the keys, the
    // controls do nothing, and a control held when the box opens stops repeating there, so that
    // a finger still on it does not press into the next game.
    command: function (name) {
      var index = FallorixDom.keys.indexOf(name);
      return index >= 0 && FallorixDom.pressKey(index, false);
    },

    // A key goes to the game as its place on the list; true when the game took it. Only a key
    // the game takes pauses or goes on, and while a game runs its fall is stopped exactly while
    // it is paused, which the Pause control shows pressed.
    pressKey: function (index, ctrlAltOrMetaHeld) {
      if (!Module['_fallorix_key_down'](index, ctrlAltOrMetaHeld)) return false;
      FallorixDom.showPaused(!FallorixDom.interval);
      return true;
    },

    // The pause shown: the Pause control pressed, and a screen reader told of the pause and of
    // its end. A game over stops the fall on a tick, not on a key, and is no pause.
    paused: false,
    showPaused: function (paused) {
      FallorixDom.element('controls').querySelector('[data-key="Pause"]')
          .setAttribute('aria-pressed', paused ? 'true' : 'false');
      if (paused === FallorixDom.paused) return;
      FallorixDom.paused = paused;
      FallorixDom.element('pause').textContent = paused ? 'Paused' : 'Resumed';
    },

    // The controls' events come to one set of listeners on the group, which finds the button
    // each is for; every button held has its own repeat, so two fingers hold two controls.
    wireControls: function () {
      var controls = FallorixDom.element('controls');
      var repeats = new Map();   // each button held, and its repeat's timer
      function Button(event) {
        var button = event.target.closest ? event.target.closest('button[data-key]') : null;
        return button && controls.contains(button) ? button : null;
      }
      function Release(button) {
        clearTimeout(repeats.get(button));
        clearInterval(repeats.get(button));
        repeats.delete(button);
        button.classList.remove('pressed');
      }
      controls.addEventListener('pointerdown', function (event) {
        var button = Button(event);
        if (!button) return;
        event.preventDefault();
        if (event.button !== 0) return;
        Release(button);
        var name = button.getAttribute('data-key');
        if (!FallorixDom.command(name)) return;
        button.classList.add('pressed');
        try { button.setPointerCapture(event.pointerId); } catch (e) {}
        if (button.hasAttribute('data-repeat')) {
          repeats.set(button, setTimeout(function () {
            repeats.set(button, setInterval(function () {
              if (!FallorixDom.command(name)) Release(button);
            }, 33));
          }, 450));
        }
      });
      ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
        controls.addEventListener(type, function (event) {
          var button = Button(event);
          if (button) Release(button);
        });
      });
      // A page hidden by a switch to another app may never hear the finger lifted: what it
      // holds is let go, so that no control presses on by itself once the page is back.
      document.addEventListener('visibilitychange', function () {
        if (document.hidden) controls.querySelectorAll('button.pressed').forEach(Release);
      });
      // A keyboard's or a screen reader's press makes a click with no pointer before it.
      controls.addEventListener('click', function (event) {
        var button = Button(event);
        if (button && event.detail === 0) FallorixDom.command(button.getAttribute('data-key'));
      });
      ['form', 'controls'].forEach(function (id) {
        FallorixDom.element(id).addEventListener('contextmenu', function (event) {
          event.preventDefault();
        });
      });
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
        Module['_fallorix_tick']();
      }, FallorixDom.interval);
    },

    haltCountdown: function () {
      clearInterval(FallorixDom.countdown);
      FallorixDom.countdown = 0;
    },

    // A key on the list goes to the game as its place there, with whether Ctrl, Alt or Meta is
    // held, and the page keeps no default for a key the game takes: the arrows move the piece,
    // not the page. Every other key passes by, and so does one the game leaves, such as Ctrl+P,
    // which prints, or any key under the message box.
    keyDown: function (event) {
      var index = FallorixDom.keys.indexOf(event.key);
      if (index < 0) return;
      if (FallorixDom.pressKey(index, event.ctrlKey || event.altKey || event.metaKey)) {
        event.preventDefault();
      }
    },

    // The message box: OK, Enter and Escape close it, and so does the browser when asked to (a
    // close request). However it closes, the game hears that the player dismissed it; the close
    // that follows a dismissal tells it again, and the game takes only the first. OK keeps the
    // keyboard while the box is open: Tab and Shift+Tab would take it out of the box, to the page
    // or the browser, where Enter no longer reaches the box. WebKitGTK names the key of Shift+Tab
    // "Unidentified", and only its code says Tab.
    wireMessage: function () {
      var box = FallorixDom.element('message');
      var ok = FallorixDom.element('message-ok');
      function Dismiss(event) {
        if (event && event.type !== 'close') event.preventDefault();
        if (box.open) box.close();
        Module['_fallorix_message_dismissed']();
      }
      box.addEventListener('keydown', function (event) {
        if (event.key === 'Enter' || event.key === 'Escape') {
          Dismiss(event);
        } else if (event.key === 'Tab' || event.code === 'Tab') {
          event.preventDefault();
          ok.focus();
        }
      });
      box.addEventListener('cancel', Dismiss);
      box.addEventListener('close', Dismiss);
      ok.addEventListener('click', Dismiss);
    },
  };

  return {
    fallorix_dom_listen: function () {
      FallorixDom.wireControls();
      FallorixDom.wireMessage();
      document.addEventListener('visibilitychange', FallorixDom.runCountdown);
      document.addEventListener('keydown', FallorixDom.keyDown);
    },

    // The page starts with the first game's caption; the label's text is replaced only when it
    // changes, which spares the browser laying the line out again.
    fallorix_dom_set_score: function (caption) {
      var label = FallorixDom.element('score');
      var text = game.Text(caption);
      if (label.textContent !== text) label.textContent = text;
    },

    fallorix_dom_add_key: function (name) {
      FallorixDom.keys.push(game.Text(name));
    },

    fallorix_dom_show_panel: function (rgba, width, height, hasPiece) {
      // The panel's pixels at their own size go to a canvas of their own, and from there onto
      // the board's, each as a square of whole device pixels (drawBoard).
      var pixels = new ImageData(
          new Uint8ClampedArray(Module.memory.buffer, rgba, width * height * 4), width, height);
      var panel = FallorixDom.panel;
      if (!panel) {
        panel = FallorixDom.panel = document.createElement('canvas');
        FallorixDom.element('board').addEventListener('fallorix-resized', FallorixDom.drawBoard);
      }
      if (panel.width !== width) panel.width = width;
      if (panel.height !== height) panel.height = height;
      panel.getContext('2d', { alpha: false }).putImageData(pixels, 0, 0);
      FallorixDom.drawBoard();
      // For benchmarks: when the first board of a game was painted, and the frame that shows it.
      if (hasPiece && !FallorixDom.firstBoard) {
        FallorixDom.firstBoard = true;
        performance.mark('fallorix-first-board');
        requestAnimationFrame(function () {
          requestAnimationFrame(function () { performance.mark('fallorix-first-frame'); });
        });
      }
    },

    fallorix_dom_start_countdown: function (ms) {
      FallorixDom.interval = ms;
      FallorixDom.showPaused(false);
      FallorixDom.runCountdown();
    },

    fallorix_dom_stop_countdown: function () {
      FallorixDom.interval = 0;
      FallorixDom.haltCountdown();
    },

    fallorix_dom_show_message: function (title, text) {
      FallorixDom.element('message-title').textContent = game.Text(title);
      FallorixDom.element('message-text').textContent = game.Text(text);
      FallorixDom.element('message').showModal();
      FallorixDom.element('message-ok').focus();
    },

    fallorix_dom_stop: function (condition, file, line) {
      game.Stop(game.Text(condition) + ' does not hold at ' + game.Text(file) + ':' + line);
    },
  };
}
