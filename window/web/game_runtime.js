// The game's runtime on the page: makes the instance of the game's WebAssembly with what it
// imports (the page's window, dom_library.js, and the few calls its C and C++ libraries make of
// the browser), puts the game's entries on Module, and sets the game's stack aside while the
// message box is up. The build checks that every import of the WebAssembly is named here or in
// dom_library.js (make_page.mjs).
'use strict';

// `Window(game)` gives the window's imports; `game` is what they need of the runtime.
function StartGame(module, Window) {
  var exports = null;
  var decoder = new TextDecoder();

  function Stop(what) {
    throw new Error('Fallorix stopped: ' + what);
  }

  // The message box returns to the game only once dismissed. While it is up, the game's stack is
  // set aside (Asyncify): the call into the game that showed it returns to the page, and the
  // dismissal enters the same entry again, which takes the stack back up where it stopped.
  var stackSize = 4096;
  var aside = 0;           // the set-aside stack: where it is written to, where it ends, its bytes
  var state = 'running';   // or 'unwinding', 'aside', 'rewinding'
  var entered = null;      // the entry the game is running in

  function Entry(name) {
    var call = exports[name];
    function entry() {
      entered = entry;
      try {
        return call.apply(null, arguments);
      } finally {
        entered = null;
        if (state === 'unwinding') {
          exports.asyncify_stop_unwind();
          state = 'aside';
        }
      }
    }
    return entry;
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
    // Called by an import that returns only after `start(wake)` has had `wake` called.
    Sleep: function (start) {
      if (state === 'rewinding') {
        exports.asyncify_stop_rewind();
        state = 'running';
        return;
      }
      var resume = entered;
      start(function wake() {
        state = 'rewinding';
        exports.asyncify_start_rewind(aside);
        resume();
      });
      if (!aside) aside = exports.malloc(8 + stackSize);
      var header = new Int32Array(exports.memory.buffer, aside, 2);
      header[0] = aside + 8;
      header[1] = aside + 8 + stackSize;
      state = 'unwinding';
      exports.asyncify_start_unwind(aside);
    },
  };

  var imports = Object.assign({
    abort: function () {
      Stop('abort');
    },
    __assert_fail: function (condition, file, line) {
      Stop(game.Text(condition) + ' does not hold at ' + game.Text(file) + ':' + line);
    },
    // The game throws no exception of its own; one from the C++ library ends it.
    __cxa_allocate_exception: function (size) {
      return exports.malloc(size);
    },
    __cxa_throw: function () {
      Stop('a C++ exception');
    },
    // The random source's clock: 0 is the wall clock, 1 and 4 the steady one; a time_t and a
    // long, both 32-bit, in nanoseconds.
    clock_gettime: function (clock, at) {
      var now;
      if (clock === 0) now = Date.now();
      else if (clock === 1 || clock === 4) now = performance.now();
      else return -1;
      var time = new Int32Array(exports.memory.buffer, at, 2);
      time[0] = now / 1000 | 0;
      time[1] = now % 1000 * 1000 * 1000 | 0;
      return 0;
    },
    emscripten_memcpy_big: function (to, from, size) {
      game.Bytes().copyWithin(to, from, from + size);
    },
    // The memory's size is fixed.
    emscripten_resize_heap: function () {
      Stop('out of memory');
    },
    setTempRet0: function () {},
  }, Window(game));

  exports = new WebAssembly.Instance(module, { env: imports }).exports;
  Module.memory = exports.memory;
  Object.keys(exports).forEach(function (name) {
    if (typeof exports[name] === 'function' && !/^(asyncify_|dynCall_|__)/.test(name)) {
      Module['_' + name] = Entry(name);
    }
  });
  exports.__wasm_call_ctors();
}
