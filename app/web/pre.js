// The page's side of the game, run before the module starts: the command line from the address's
// query, the data directory kept in the browser's storage, and the copy of it after each commit.

// ?scene=Level%2001&autoplay=1&seed=1 is --scene "Level 01" --autoplay --seed 1. A switch is on
// unless its value is 0 or false.
(function () {
  var switches = ['autoplay', 'stats', 'touch', 'fullscreen', 'until-over', 'headless', 'help', 'version'];
  var args = [];
  var dataDir = false;
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (switches.indexOf(key) >= 0) {
      if (value !== '0' && value !== 'false') args.push('--' + key);
      return;
    }
    args.push('--' + key);
    if (value !== '') args.push(value);
    if (key === 'data-dir') dataDir = true;
  });
  if (!dataDir) args.push('--data-dir', '/data');
  Module['arguments'] = args;
})();

// Saves live in IndexedDB: read into /data before main() starts, written back after each commit.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  addRunDependency('garrison-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('garrison: saves cannot be read from this browser\'s storage: ' + error);
    removeRunDependency('garrison-data');
  });
});

(function () {
  var copying = false, again = false, failures = 0, waiting = [];
  // Copies run one at a time; a commit during one asks for another after it. A copy fails when a
  // file it listed is gone before it reads it (a journal deleted at commit): the next one, with
  // the files as they are now, mends that.
  Module['garrisonPersist'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error && ++failures <= 3) again = true;
      else if (error) console.warn('garrison: saves cannot reach this browser\'s storage: ' + error);
      if (!error) failures = 0;
      if (again) {
        again = false;
        Module['garrisonPersist']();
        return;
      }
      failures = 0;
      var done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(); });
    });
  };
  // Resolves once every commit so far is in the browser's storage.
  Module['garrisonSaved'] = function () {
    return new Promise(function (resolve) {
      if (copying) waiting.push(resolve);
      else resolve();
    });
  };
})();
