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

  // The address may ask for these of the game's options, and no others: the ones that name files
  // (a recording, a screenshot, the data folder) would let a link overwrite the saved game.
  // A flag takes no value; an option's value never looks like another option.
  var fromAddress = { scene: 'value', frames: 'value', locale: 'value', continue: 'flag',
                      'mouse-as-touch': 'flag', help: 'flag', replay: 'value' };
  var args = [];
  var refused = [];
  var replayUrl = null;
  var sceneChosen = false;
  new URLSearchParams(location.search).forEach(function (value, name) {
    var kind = Object.prototype.hasOwnProperty.call(fromAddress, name) ? fromAddress[name] : null;
    if (kind === null) {
      refused.push('"' + name + '" is not an option an address can give');
    } else if (kind === 'flag' && value !== '') {
      refused.push('"' + name + '" takes no value');
    } else if (kind === 'value' && (value === '' || value.startsWith('--'))) {
      refused.push('"' + name + '" needs a value');
    } else if (name === 'replay') {
      replayUrl = new URL(value, location.href);
      if (replayUrl.origin !== location.origin) {
        refused.push('a replay is only fetched from this site, not from ' + replayUrl.origin);
        replayUrl = null;
      }
    } else {
      sceneChosen = sceneChosen || name === 'scene';
      args.push('--' + name);
      if (kind === 'value') {
        args.push(value);
      }
    }
  });
  // A scene or a replay from a link plays on a copy of the saved game that is thrown away with
  // the page: only the player's own play writes the save.
  var throwaway = sceneChosen || replayUrl !== null;
  var playFolder = throwaway ? '/scratch' : dataFolder;
  args.push('--data-dir', playFolder);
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
    maxGapMs: 0,
    persisted: 0,
    persisting: false,
    ended: null,
    dataFolder: playFolder,
  };
  var storageReadable = true;
  var persistAgain = false;

  // Writes the data folder back to IndexedDB; a save made while one is under way follows it.
  function persist() {
    if (!storageReadable || throwaway) {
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

  // The drawing buffer: one pixel per CSS pixel, whatever the device's pixel ratio. The art's
  // pixels are large (a screen of the game is 200 of them high, a small phone's screen 390 CSS
  // pixels), so a finer buffer shows nothing more and only costs drawing time: at three device
  // pixels to the CSS pixel, nine times the pixels, and a few frames a second where one pixel per
  // CSS pixel draws sixty. SDL sizes the canvas from devicePixelRatio, so the page gives it this
  // one; the browser scales the canvas up to the screen, and touches, the window's size and the
  // buffer are all in CSS pixels. The device's own ratio stays readable.
  var realRatio = (function () {
    for (var o = window; o; o = Object.getPrototypeOf(o)) {
      var d = Object.getOwnPropertyDescriptor(o, 'devicePixelRatio');
      if (d && d.get) {
        return d.get.bind(window);
      }
    }
    return function () {
      return 1;
    };
  })();
  Object.defineProperty(window, 'devicePixelRatio', {
    get: function () {
      return Math.min(realRatio() || 1, 1);
    },
    configurable: true,
  });
  Module.dewfallDeviceRatio = function () {
    return realRatio() || 1;
  };

  // Words for the player over the game: for a few seconds, or to stay (the run has ended).
  var hideTimer = null;
  function tell(text, stays) {
    show(text);
    clearTimeout(hideTimer);
    hideTimer = stays ? null : setTimeout(function () {
      hideTimer = null;
      if (stats.ended === null) {
        show('');
      }
    }, 6000);
  }
  if (refused.length > 0) {
    var refusal = 'This address asks for what the game does not take from a link: ' +
                  refused.join('; ') + '. The game starts without it.';
    console.warn('dewfall: ' + refusal);
    tell(refusal, false);
  }

  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  // What the game prints (its help, the end of a run) shows on the page once the run is over.
  var printed = [];
  Module.print = function (text) {
    console.log(text);
    printed.push(text);
  };
  // What the game tells on the desktop's stderr shows a few seconds over the game, and stays
  // once the game has ended.
  Module.printErr = function (text) {
    console.error(text);
    tell(text, stats.ended !== null);
  };
  // Emscripten clears the status once main() has run; words the game has said stay.
  Module.setStatus = function (text) {
    if (hideTimer === null && stats.ended === null) {
      show(text ? text.replace('Downloading data...', 'Loading…') : '');
    }
  };
  Module.dewfall = stats;
  Module.dewfallPersist = persist;
  // The shown buttons' hit rectangles and the labels' font sizes, CSS pixels from the bottom-left
  // corner of the page, as the game lays them out (engine/ui/UiReport.h); null before it draws.
  Module.dewfallUi = function () {
    if (stats.firstFrame === null) {
      return null;
    }
    Module._dewfall_ui_report();
    return JSON.parse(Module.dewfallUiText);
  };
  Module.dewfallFrame = function (steps, busyMs) {
    if (stats.firstFrame === null) {
      stats.firstFrame = performance.now();
      // The loading words go; a message of the game's stays its time.
      if (hideTimer === null) {
        show('');
      }
    }
    var now = performance.now();
    if (stats.lastFrame !== null) {
      stats.maxGapMs = Math.max(stats.maxGapMs, now - stats.lastFrame);
    }
    stats.lastFrame = now;
    stats.frames++;
    stats.steps += steps;
    stats.busyMs += busyMs;
    stats.maxBusyMs = Math.max(stats.maxBusyMs, busyMs);
  };
  Module.dewfallEnded = function (code) {
    stats.ended = code;
    clearTimeout(hideTimer);
    hideTimer = null;
    persist();
    if (code === 0) {
      // A run that never drew (the help) leaves what it printed; a finished game a way on.
      var words = stats.firstFrame === null && printed.length > 0 ? printed.join('\n') :
        'The game has ended. Reload the page to play again.';
      status.classList.toggle('long', words.includes('\n'));
      show(words);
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
      if (throwaway) {
        // The copy the link plays on: the player's language and settings, and a save that
        // nothing writes back.
        FS.mkdir(playFolder);
        FS.readdir(dataFolder).forEach(function (name) {
          var from = dataFolder + '/' + name;
          if (FS.isFile(FS.stat(from).mode)) {
            FS.writeFile(playFolder + '/' + name, FS.readFile(from));
          }
        });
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

  // A new build fetched on the last visit waits beside the kept one: it takes over now, before
  // the game starts, and the page opens again from it.
  Module.preRun.push(function () {
    var workers = navigator.serviceWorker;
    if (!workers || !workers.controller) {
      return;
    }
    addRunDependency('dewfall-build');
    workers.getRegistration().then(function (registration) {
      if (registration && registration.waiting) {
        workers.addEventListener('controllerchange', function () {
          location.reload();
        });
        registration.waiting.postMessage('take over');
      } else {
        removeRunDependency('dewfall-build');
      }
    }, function () {
      removeRunDependency('dewfall-build');
    });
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

  if (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) {
    document.documentElement.classList.add('touch');
  }

  // A browser grants full screen only to a tap or a key, for a few seconds after it. The game
  // hears the tap in its next frame, after the browser's event, so Emscripten would hold the
  // request back for the next event (the next tap, which would also be refused on a touch's
  // start). While the tap's grant lasts, the request is made at once.
  Module.preRun.push(function () {
    var inEvent = JSEvents.canPerformEventHandlerRequests;
    JSEvents.canPerformEventHandlerRequests = function () {
      return inEvent.call(JSEvents) ||
             (navigator.userActivation !== undefined && navigator.userActivation.isActive);
    };
  });

  // The game's files kept for play without a network (sw.js); the page works without it. On a
  // visit the browser asks the server whether the worker changed (a new build), and installs the
  // new one beside the kept one.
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
