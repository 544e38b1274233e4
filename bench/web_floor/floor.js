// The web floor: the game's page with a blank canvas and the two lines of text and no game. It
// marks its first frame as the game's page does, two animation frames after it has drawn.
'use strict';
requestAnimationFrame(function () {
  requestAnimationFrame(function () { performance.mark('fallorix-first-frame'); });
});
