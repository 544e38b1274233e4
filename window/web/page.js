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

  // What went wrong with one of the game's files, as the one line the player reads: a file the
  // site lacks stays missing however often the page is reloaded; one that did not arrive may
  // arrive the next time.
  function Failure(file, status) {
    var line = 'Fallorix could not be loaded: ';
    if (status === 404 || status === 410) {
      line += file + ' is missing from this site (HTTP ' + status + '), and reloading will ' +
              'not bring it back.';
    } else if (status) {
      line += 'the site answered HTTP ' + status + ' for ' + file + '; reload the page to try ' +
              'again.';
    } else {
      line += file + ' did not arrive (is the connection down?); reload the page to try again.';
    }
    var error = new Error(line);
    error.line = line;
    return error;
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
  var compiled = fetch('fallorix.wasm', { credentials: 'same-origin' }).catch(function () {
    throw Failure('fallorix.wasm', 0);
  }).then(function (response) {
    if (!response.ok) throw Failure('fallorix.wasm', response.status);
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
      Say(what && what.line ? what.line :
          'Fallorix could not be loaded: fallorix.wasm arrived but did not start in this ' +
          'browser.');
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // fallorix.js comes from the page's head, fetched beside the WebAssembly (preloaded there),
  // and runs after this script has set up Module. Its element comes after this script, and
  // a script's error does not bubble: it is caught on its way down. The browser does not say why
  // a script failed: asking for it again tells a missing file from a lost connection.
  document.addEventListener('error', function (event) {
    if (event.target.id !== 'game-script') return;
    fetch('fallorix.js', { method: 'HEAD', cache: 'no-store' }).then(function (response) {
      return response.ok ? 0 : response.status;
    }, function () {
      return 0;
    }).then(function (status) {
      Say(Failure('fallorix.js', status).line);
    });
  }, true);

  // Offline play: the worker keeps the site's files once the page has been opened. It is
  // registered once the page has loaded, so that its fetches of every file wait for the game's.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    // A page that came from an older release's worker keeps playing it; once the new release's
    // worker has taken over, one line says that the next load brings it.
    if (navigator.serviceWorker.controller) {
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        var update = document.getElementById('update');
        update.textContent = 'A new version of Fallorix is ready: reload the page to play it.';
        update.hidden = false;
      });
    }
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('Fallorix plays online only: ' + error);
      });
    });
  }
})();
