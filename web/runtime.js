// The game's side of the page (built into clawline.js ahead of the game): saved progress on IndexedDB and
// sound after the player's first touch.

// Saved progress lives in /saves, a folder IndexedDB keeps between visits. It is read back before the game
// starts and written back after every committed change and whenever the page is hidden or left, so that
// closing the tab right after a win loses nothing. Where IndexedDB cannot be used (a private window, no
// quota) the game plays on with its progress in memory only, and says so once.
Module['arguments'] = Module['arguments'] || ['--data-dir', '/saves/clawline'];

// `read`: the saves were read back; until then a write-back would put an empty folder over them.
var clawlineSaves = { persistent: true, read: false, syncing: false, again: false, failures: 0, warned: false,
                      waiting: [] };

// A pass can fail for a moment: the game may close its store, and SQLite remove its log file, while the pass
// is between listing the files and reading them. Only a store that keeps failing is left in memory.
var clawlineSavesTries = 3;

function clawlineSavesInMemory(why) {
  clawlineSaves.persistent = false;
  if (!clawlineSaves.warned) {
    clawlineSaves.warned = true;
    console.warn('Clawline: saved progress is kept in memory only this time (' + why + ')');
  }
}

function clawlineSavesWritten() {
  var waiting = clawlineSaves.waiting;
  clawlineSaves.waiting = [];
  waiting.forEach(function (done) { done(); });
}

// Writes the saves back to IndexedDB; `done` (optional) runs once everything committed so far is written.
Module['syncSaves'] = function (done) {
  if (typeof done === 'function') {
    clawlineSaves.waiting.push(done);
  }
  if (!clawlineSaves.persistent || !clawlineSaves.read) {
    clawlineSavesWritten();
    return;
  }
  if (clawlineSaves.syncing) {
    clawlineSaves.again = true; // one more pass once this one is done, for what was committed meanwhile
    return;
  }
  clawlineSaves.syncing = true;
  FS.syncfs(false, function (error) {
    clawlineSaves.syncing = false;
    if (!error) {
      clawlineSaves.failures = 0;
    } else if (++clawlineSaves.failures < clawlineSavesTries) {
      clawlineSaves.again = true;
    } else {
      clawlineSavesInMemory('cannot write to IndexedDB: ' + error);
    }
    if (clawlineSaves.again && clawlineSaves.persistent) {
      clawlineSaves.again = false;
      Module['syncSaves']();
    } else {
      clawlineSavesWritten();
    }
  });
};

// One player, one game: tabs of one browser share one IndexedDB store, and each would write its own copy
// back over the other's. The first tab plays; a later one says so on the page and neither plays nor reads
// the saves until the first has closed, then starts from what it wrote. Web Locks where the browser has them
// (held for the page's life, let go when it closes), else a BroadcastChannel on which the playing tab answers.
var clawlineLockName = 'clawline-game';

function clawlineSay(text) {
  if (typeof Module['onWaiting'] === 'function') {
    Module['onWaiting'](text);
  }
}

function clawlineWhenAlone(start) {
  var waiting = 'Clawline is open in another tab, and plays there. Close that tab to play here.';
  var started = function () {
    clawlineSay('');
    start();
  };
  if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
    var hold = function () {
      started();
      return new Promise(function () {});
    };
    navigator.locks.request(clawlineLockName, { ifAvailable: true }, function (lock) {
      if (lock) {
        return hold();
      }
      clawlineSay(waiting);
      navigator.locks.request(clawlineLockName, hold);
      return undefined;
    });
  } else if (typeof BroadcastChannel !== 'undefined') {
    clawlineTakeTurns(new BroadcastChannel(clawlineLockName), waiting, started);
  } else {
    start(); // a browser with neither has no tabs that share a store with workers of their own
  }
}

// The fallback: ask whether a tab plays, and start once none answers; a waiting tab asks again every second,
// so that it starts soon after the playing one has closed.
function clawlineTakeTurns(channel, waiting, start) {
  var playing = false;
  var answered = false;
  channel.onmessage = function (event) {
    if (event.data === 'who plays?' && playing) {
      channel.postMessage('playing');
    } else if (event.data === 'playing') {
      answered = true;
    }
  };
  (function ask() {
    answered = false;
    channel.postMessage('who plays?');
    setTimeout(function () {
      if (!answered) {
        playing = true;
        start();
        return;
      }
      clawlineSay(waiting);
      setTimeout(ask, 700);
    }, 300);
  })();
}

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/saves');
  if (typeof indexedDB === 'undefined') {
    clawlineSavesInMemory('this browser has no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/saves');
  } catch (error) {
    clawlineSavesInMemory('cannot mount IndexedDB: ' + error);
    return;
  }
  addRunDependency('saves');
  clawlineWhenAlone(function () {
    FS.syncfs(true, function (error) {
      if (error) {
        clawlineSavesInMemory('cannot read IndexedDB: ' + error);
      }
      clawlineSaves.read = true;
      removeRunDependency('saves');
    });
  });
});

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') {
    Module['syncSaves']();
  }
});
window.addEventListener('pagehide', function () { Module['syncSaves'](); });

// Browsers start sound only after a gesture; iOS counts only touchend among the touches.
['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    if (typeof AL === 'undefined' || !AL.contexts) {
      return;
    }
    for (var id in AL.contexts) {
      var context = AL.contexts[id] && AL.contexts[id].audioCtx;
      if (context && context.state === 'suspended') {
        // A refusal (no gesture yet, no audio device) is no fault: the next touch asks again.
        Promise.resolve(context.resume()).catch(function () {});
      }
    }
  }, { capture: true, passive: true });
});
