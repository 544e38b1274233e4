// The game's runtime on the page: makes the instance of the game's WebAssembly with what it
// imports, the page's window (dom_library.js) and the three calls of the system interface that
// it makes (a clock, random bytes and an exit), and puts the game's entries on Module. The
// WebAssembly is built as a standalone module: it imports nothing of the compiler's own runtime,
// and the build checks that every import is named here or in dom_library.js (make_page.mjs).
'use strict';

// `Window(game)` gives the window's imports; `game` is what they need of the runtime.
function StartGame(module, Window) {
  var exports = null;
  var decoder = new TextDecoder();

  function Stop(what) {
    throw new Error('Fallorix stopped: ' + what);
  }

  var game = {
    Bytes: function () {
      return new Uint8Array(exports.memory.buffer);
    },
    // The zero-terminated UTF-8 text at `at`.
    Text: function (at) {
      var bytes = game.Bytes();
      var end = at;
      while (bytes[end]) ++end;
      return decoder.decode(bytes.subarray(at, end));
    },
    Stop: Stop,
  };

  var system = {
    // The random source's clock: 0 is the wall clock, 1 the steady one. The reading goes to `at`
    // as 64-bit nanoseconds; 0 says it was read, 28 (EINVAL) that there is no such clock.
    clock_time_get: function (clock, precision, at) {
      var now;
      if (clock === 0) now = Date.now();
      else if (clock === 1) now = performance.now();
      else return 28;
      new DataView(exports.memory.buffer).setBigUint64(at, BigInt(Math.round(now * 1e6)), true);
      return 0;
    },
    // The random source's first seed: `length` bytes at `at` from the browser's own generator.
    random_get: function (at, length) {
      crypto.getRandomValues(game.Bytes().subarray(at, at + length));
      return 0;
    },
    proc_exit: function (code) {
      Stop('exit ' + code);
    },
  };

  var instance = new WebAssembly.Instance(module, {
    env: Window(game),
    wasi_snapshot_preview1: system,
  });
  exports = instance.exports;
  Module.memory = exports.memory;
  Object.keys(exports).forEach(function (name) {
    if (typeof exports[name] === 'function') Module['_' + name] = exports[name];
  });
  // A module with no main starts its C++ library and statics here (a reactor's start).
  exports._initialize();
}
