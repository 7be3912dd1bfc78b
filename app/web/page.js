// The page around the game: the module's set-up and the program's loading, the browser's back
// button as the game's back key, full screen on the first tap when asked for (?fullscreen), the
// notification permission asked at the first level, and the service worker that keeps the page for
// offline play.
'use strict';

var zrRunning = false;  // the game's calls answer once its runtime is up

var Module = {
  canvas: document.getElementById('canvas'),
  print: function(text) { console.log(text); },
  // The game's log: its error lines are errors, the rest is information.
  printErr: function(text) {
    if (text.indexOf('[error]') >= 0 || text.indexOf('[critical]') >= 0) console.error(text);
    else console.log(text);
  },
  onRuntimeInitialized: function() {
    zrRunning = true;
    document.getElementById('loading').remove();
    zrWatchLevels();
  },
};

// The back button: the page keeps one history entry of its own above the first; going back from
// it presses the game's back key and puts the entry back.
history.replaceState({zadarevu: 'page'}, '');
history.pushState({zadarevu: 'game'}, '');
window.addEventListener('popstate', function() {
  if (zrRunning) Module._zr_back();
  history.pushState({zadarevu: 'game'}, '');
});

function zrState() {
  if (!zrRunning) return null;
  return JSON.parse(UTF8ToString(Module._zr_state()));
}

// Full screen needs a tap: the first one goes there when the address asks for it.
var zrWantsFullscreen = new URLSearchParams(location.search).has('fullscreen');
var zrAskNotifications = false;
function zrFirstTaps() {
  if (zrWantsFullscreen && !document.fullscreenElement && Module.canvas.requestFullscreen) {
    zrWantsFullscreen = false;
    Module.canvas.requestFullscreen().catch(function() {});
  }
  // Permission is asked from a tap once a level has started; the answer comes later, never waited for.
  if (zrAskNotifications && typeof Notification !== 'undefined' && Notification.permission === 'default') {
    zrAskNotifications = false;
    Notification.requestPermission().catch(function() {});
  }
}
window.addEventListener('pointerup', zrFirstTaps);
window.addEventListener('touchend', zrFirstTaps);

// The program loads; while its code and data arrive the page makes the sound output's audio context,
// which takes the browser a tenth of a second that the game's start would otherwise wait for (SDL
// takes a context it finds in Module.SDL2). The browser lets it play after the player's first touch
// or key.
function zrMakeAudioContext() {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  var context = new Context();
  Module.SDL2 = {audioContext: context};
  ['keydown', 'mousedown', 'touchstart'].forEach(function(event) {
    document.addEventListener(event, function() {
      if (context.state === 'suspended') context.resume();
    }, {once: true, capture: true});
  });
}
(function() {
  var program = document.createElement('script');
  program.src = 'zadarevu.js';
  program.async = true;
  program.onload = zrMakeAudioContext;
  document.body.appendChild(program);
})();

function zrWatchLevels() {
  var timer = setInterval(function() {
    var state = zrState();
    if (state && state.zada) {
      zrAskNotifications = true;
      clearInterval(timer);
    }
  }, 1000);
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch(function(error) {
    console.warn('page: offline play is not available (' + error + ')');
  });
}
