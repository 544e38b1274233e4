// Wires the game's page before the game's script runs: starts the first game once the page is
// first seen, and puts the site in the service worker's cache for playing offline. A browser
// that cannot run the game gets one line saying why. It runs inline from the page's head, before
// the style sheet, so that nothing waits for it; the page's body is there once it has been read.
'use strict';

(function () {
  var parsed = new Promise(function (resolve) {
    if (document.readyState !== 'loading') resolve();
    else document.addEventListener('DOMContentLoaded', resolve);
  });

  function Say(line) {
    parsed.then(function () {
      var trouble = document.getElementById('trouble');
      document.getElementById('form').hidden = true;
      trouble.textContent = line;
      trouble.hidden = false;
    });
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    Say('Fallorix cannot run here: this browser has no WebAssembly.');
    return;
  }

  // The board's canvas takes about a millisecond to make its drawing context the first time:
  // made as soon as the page has been read, while fallorix.js and the WebAssembly are usually
  // still arriving, the first board does not wait for it. The game's own calls get this context,
  // opaque as they ask for it.
  parsed.then(function () {
    document.getElementById('board').getContext('2d', { alpha: false });
  });

  // The first game starts when the player first sees the page: a page opened in a background
  // tab waits until its tab is shown.
  function ShowWhenSeen() {
    function Show() {
      if (document.visibilityState !== 'visible') return;
      document.removeEventListener('visibilitychange', Show);
      Module['_fallorix_first_seen']();
    }
    document.addEventListener('visibilitychange', Show);
    Show();
  }

  // The WebAssembly is compiled as it arrives (the page's head preloads it), while fallorix.js
  // is still being fetched and read; a server that gives it another type than application/wasm
  // has it compiled from its bytes instead.
  var compiled = fetch('fallorix.wasm', { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error('fallorix.wasm: HTTP ' + response.status);
    if (typeof WebAssembly.compileStreaming !== 'function') {
      return response.arrayBuffer().then(WebAssembly.compile);
    }
    var bytes = response.clone();
    return WebAssembly.compileStreaming(response).catch(function () {
      return bytes.arrayBuffer().then(WebAssembly.compile);
    });
  });
  compiled.catch(function () {});  // reported once fallorix.js asks for it

  // fallorix.js is loaded async, so it may run as soon as it has arrived; main lays out the
  // page's body, so it waits for the page to have been read.
  var failed = false;
  window.Module = {
    instantiateWasm: function (imports, receive) {
      Promise.all([compiled, parsed]).then(function (ready) {
        var module = ready[0];
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (error) {
        Module['onAbort'](error);
      });
      return {};  // the exports come through receive
    },
    // After main has created and laid out the window, which listens for the game's keys.
    postRun: [function () {
      if (failed) return;
      performance.mark('fallorix-ready');
      ShowWhenSeen();
    }],
    onAbort: function (what) {
      failed = true;
      console.warn('Fallorix stopped: ' + what);
      Say('Fallorix could not be loaded: fallorix.wasm did not arrive or did not start; ' +
          'reload the page to try again.');
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // fallorix.js comes from the page's head, fetched beside the WebAssembly (preloaded there),
  // and runs after this script has set up Module. Its element comes after this script, and
  // a script's error does not bubble: it is caught on its way down.
  document.addEventListener('error', function (event) {
    if (event.target.id !== 'game-script') return;
    Say('Fallorix could not be loaded: fallorix.js did not arrive; reload the page to try again.');
  }, true);

  // Offline play: the worker keeps the site's files once the page has been opened. It is
  // registered once the page has loaded, so that its fetches of every file wait for the game's.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('Fallorix plays online only: ' + error);
      });
    });
  }
})();
