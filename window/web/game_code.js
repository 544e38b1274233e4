// Compiles the game's WebAssembly, which the build writes into this script as base64, while the
// page has nothing else to do: the page's own script instantiates it from here (page.js). A
// compile on the page's thread is done when this script returns; one handed to another thread
// waits for this thread to come back to it, which it does only after the whole page has been
// read. A browser that will not compile it here compiles it on another thread.
'use strict';
var Module = {};
(function () {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') return;
  // The window's inner size, for the form's first fit: read now, before the page's body is
  // there, the layout the browser makes for it has nothing in it.
  Module.viewport = [window.innerWidth, window.innerHeight];
  var bytes;
  try {
    var text = '@FALLORIX_WASM@';
    bytes = typeof Uint8Array.fromBase64 === 'function' ? Uint8Array.fromBase64(text) :
        Uint8Array.from(atob(text), function (c) { return c.charCodeAt(0); });
  } catch (error) {
    Module.compiled = Promise.reject(error);
    return;
  }
  try {
    Module.compiled = new WebAssembly.Module(bytes);
  } catch (error) {
    // Some browsers compile only small modules on the page's thread; a damaged module fails
    // there as well, and is reported when the game asks for it.
    Module.compiled = WebAssembly.compile(bytes);
    Module.compiled.catch(function () {});
  }
})();
