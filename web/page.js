// The page around the game: its command line from the address, the saved game on the browser's
// IndexedDB, the words a player sees while it loads or when it ends, and the figures the browser
// tests read (Module.dewfall).
(function () {
  'use strict';
  var dataFolder = '/data';
  var replayFile = '/replay.input';
  var status = document.getElementById('status');
  function show(text) {
    status.textContent = text;
    status.hidden = !text;
  }

  // ?scene=Level%201&frames=600 runs as --scene "Level 1" --frames 600. A replay is fetched from
  // this site. Options that name files here are not taken from an address.
  var args = [];
  var replayUrl = null;
  new URLSearchParams(location.search).forEach(function (value, name) {
    if (name === 'replay') {
      replayUrl = new URL(value, location.href);
    } else if (['data-dir', 'record', 'screenshot', 'world-hash'].includes(name)) {
      console.warn('dewfall: --' + name + ' cannot be given in the address; ignored');
    } else {
      args.push('--' + name);
      if (value !== '') {
        args.push(value);
      }
    }
  });
  if (replayUrl && replayUrl.origin !== location.origin) {
    console.warn('dewfall: a replay is only fetched from this site; ignored ' + replayUrl.href);
    replayUrl = null;
  }
  args.push('--data-dir', dataFolder);
  if (replayUrl) {
    args.push('--replay', replayFile);
  }

  var stats = {
    started: performance.now(),
    firstFrame: null,
    lastFrame: null,
    frames: 0,
    steps: 0,
    busyMs: 0,
    maxBusyMs: 0,
    persisted: 0,
    persisting: false,
    ended: null,
  };
  var storageReadable = true;
  var persistAgain = false;

  // Writes the data folder back to IndexedDB; a save made while one is under way follows it.
  function persist() {
    if (!storageReadable) {
      return;
    }
    if (stats.persisting) {
      persistAgain = true;
      return;
    }
    stats.persisting = true;
    FS.syncfs(false, function (error) {
      stats.persisting = false;
      if (error) {
        console.error('dewfall: cannot keep the saved game in this browser: ' + error);
      } else {
        stats.persisted++;
      }
      if (persistAgain) {
        persistAgain = false;
        persist();
      }
    });
  }

  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) {
    console.log(text);
  };
  // What the game tells on the desktop's stderr shows a few seconds over the game, and stays
  // once the game has ended.
  var hideTimer = null;
  Module.printErr = function (text) {
    console.error(text);
    show(text);
    clearTimeout(hideTimer);
    hideTimer = setTimeout(function () {
      if (stats.ended === null) {
        show('');
      }
    }, 6000);
  };
  Module.setStatus = function (text) {
    show(text ? text.replace('Downloading data...', 'Loading…') : '');
  };
  Module.dewfall = stats;
  Module.dewfallPersist = persist;
  Module.dewfallFrame = function (steps, busyMs) {
    if (stats.firstFrame === null) {
      stats.firstFrame = performance.now();
      // The loading words go; a message of the game's stays its time.
      if (hideTimer === null) {
        show('');
      }
    }
    stats.lastFrame = performance.now();
    stats.frames++;
    stats.steps += steps;
    stats.busyMs += busyMs;
    stats.maxBusyMs = Math.max(stats.maxBusyMs, busyMs);
  };
  Module.dewfallEnded = function (code) {
    stats.ended = code;
    clearTimeout(hideTimer);
    persist();
    if (code === 0) {
      show('The game has ended. Reload the page to play again.');
    }
  };

  // Beside the game data's loader, which is in this list already.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The saved game is read in whole before the game starts, so its first read sees it.
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('dewfall-data');
    FS.syncfs(true, function (error) {
      if (error) {
        // Writing back now could replace a save this visit never read: keep it as it is.
        storageReadable = false;
        Module.printErr('dewfall: the saved game in this browser cannot be read (' + error +
                        '); this visit will not save');
      }
      removeRunDependency('dewfall-data');
    });
    if (replayUrl) {
      addRunDependency('dewfall-replay');
      fetch(replayUrl).then(function (response) {
        if (!response.ok) {
          throw new Error(response.status + ' ' + response.statusText);
        }
        return response.text();
      }).then(function (text) {
        FS.writeFile(replayFile, text);
        removeRunDependency('dewfall-replay');
      }).catch(function (error) {
        Module.printErr('dewfall: cannot fetch the replay ' + replayUrl.href + ': ' + error.message);
      });
    }
  });

  // Sound may start only from a tap or a key. SDL's own hook waits for the start of a touch,
  // which Chrome does not count as one, so the end of a touch wakes the sound too.
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () {
      var context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state === 'suspended') {
        context.resume();
      }
    }, true);
  });

  // The game's files kept for play without a network (sw.js); the page works without it.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('dewfall: the game cannot be kept for play offline: ' + error.message);
    });
  }

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      persist();
    }
  });
  window.addEventListener('pagehide', persist);
})();
