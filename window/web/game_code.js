// Starts compiling the game's WebAssembly, which the page carries as base64 just above this
// script in its head, on another thread while the rest of the page is read and laid out; the
// page's own script takes the compiled module from here (page.js).
'use strict';
var Module = {};
(function () {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') return;
  try {
    var bytes = document.getElementById('game-code').textContent;
    Module.compiled = WebAssembly.compile(typeof Uint8Array.fromBase64 === 'function' ?
        Uint8Array.fromBase64(bytes) :
        Uint8Array.from(atob(bytes), function (c) { return c.charCodeAt(0); }));
  } catch (error) {
    Module.compiled = Promise.reject(error);
  }
  Module.compiled.catch(function () {});  // reported when the game asks for it
})();
