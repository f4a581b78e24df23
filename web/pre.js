// The page's side of the game: the profile on IndexedDB, the back button, and what the page does
// when the game quits. Runs inside the module before main().

// The player's data folder, kept in the browser's IndexedDB.
var PUZZLE_DATA_DIR = '/data';

Module['arguments'] = Module['arguments'] || ['--data-dir', PUZZLE_DATA_DIR];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // "?renderer=software" draws with SDL's software renderer on a 2D canvas instead of WebGL.
  var renderer = new URLSearchParams(location.search).get('renderer');
  if (renderer) ENV['SDL_RENDER_DRIVER'] = renderer;
  FS.mkdir(PUZZLE_DATA_DIR);
  FS.mount(IDBFS, {}, PUZZLE_DATA_DIR);
  watchDataWrites();
  // main() waits until the stored profile is in memory.
  addRunDependency('puzzle-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('the stored profile could not be read, starting fresh:', error);
    removeRunDependency('puzzle-data');
  });
});

// The sounds and the level files come in a package of their own (sounds.data) so that the first
// frame waits only for the pictures, texts and fonts. It is fetched at once, at a low priority,
// and mounted as soon as it is in and the game runs; until then the loading screen waits
// (Module.puzzleAssetsPending). A package that cannot be had is reported and the game goes on
// without its files.
(function () {
  var PACKAGE = 'sounds.data';
  var arrived = null, failed = false, started = false;
  Module['puzzleAssetsPending'] = true;
  function done() { Module['puzzleAssetsPending'] = false; }
  function mount() {
    if (!started || !(arrived || failed)) return;
    if (failed) { done(); return; }
    var script = document.createElement('script');
    script.src = 'sounds.js';
    // The package's loader asks for its data here before it would fetch it again.
    Module['getPreloadedPackage'] = function (name) {
      if (name !== PACKAGE || !arrived) return null;
      var data = arrived;
      arrived = null;
      return data;
    };
    script.onload = done;
    script.onerror = function () { console.warn('the sounds and levels could not be loaded'); done(); };
    document.head.appendChild(script);
  }
  var request = typeof fetch === 'function' ? fetch(PACKAGE, { priority: 'low' }) : Promise.reject(new Error('no fetch'));
  request.then(function (response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then(function (data) { arrived = data; mount(); }, function (error) {
    console.warn('the sounds and levels could not be loaded:', error);
    failed = true;
    mount();
  });
  Module['preRun'].push(function () {
    // The package's loader mounts at once only when the module runs: it must not hold main().
    addOnInit(function () { started = true; mount(); });
  });
})();

// Every change below the data folder is copied to IndexedDB as soon as the call that made it has
// returned to the page, so a write that returned survives a closed tab or a reload.
function watchDataWrites() {
  var syncing = false, again = false, queued = false;
  // IndexedDB keeps a file only when its time changed since the last copy; two writes in the same
  // millisecond would look unchanged, so each change gets a time later than any before it.
  var lastStamp = 0;
  function stamp(node) {
    lastStamp = Math.max(Date.now(), lastStamp + 1);
    if (node) node.timestamp = lastStamp;
  }
  function inData(path) {
    return typeof path === 'string' &&
      (path === PUZZLE_DATA_DIR || path.indexOf(PUZZLE_DATA_DIR + '/') === 0);
  }
  function sync() {
    queued = false;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('the profile could not be saved:', error);
      if (again) { again = false; sync(); }
      else if (Module['onProfileSaved']) Module['onProfileSaved']();
    });
  }
  function changed() {
    if (!queued) { queued = true; setTimeout(sync, 0); }
  }
  Module['puzzleSaving'] = function () { return queued || syncing; };

  var write = FS.write;
  FS.write = function (stream) {
    var n = write.apply(this, arguments);
    if (inData(stream.path)) { stamp(stream.node); changed(); }
    return n;
  };
  // truncate takes a path or a node (ftruncate passes its stream's node).
  var truncate = FS.truncate;
  FS.truncate = function (target) {
    var result = truncate.apply(this, arguments);
    var node = typeof target === 'string' ? FS.lookupPath(target).node : target;
    if (inData(FS.getPath(node))) { stamp(node); changed(); }
    return result;
  };
  ['unlink', 'rename', 'rmdir', 'mkdir'].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path) {
      var result = original.apply(this, arguments);
      if (inData(path)) changed();
      return result;
    };
  });
  // Leaving the page: one more copy, in case the last one is still under way.
  window.addEventListener('pagehide', function () { if (queued || syncing) sync(); });
}

// The browser's back button is the game's back key: the page keeps one history entry of its own
// above the one it was opened with, and puts it back after each press.
(function () {
  if (!window.history || !history.pushState) return;
  // A reload finds the page on its own entry already.
  if (!(history.state && history.state.puzzle === 'game')) {
    history.replaceState({ puzzle: 'base' }, '');
    history.pushState({ puzzle: 'game' }, '');
  }
  window.addEventListener('popstate', function () {
    if (Module['puzzleQuit']) return;
    history.pushState({ puzzle: 'game' }, '');
    if (Module['_puzzle_back']) Module['_puzzle_back']();
  });
})();

// The game quit (the back key twice): leave the page as a phone leaves the app.
Module['onGameQuit'] = function () {
  Module['puzzleQuit'] = true;
  var note = document.getElementById('quit');
  if (note) note.style.display = 'flex';
  if (history.length > 2) history.go(-2);
};
