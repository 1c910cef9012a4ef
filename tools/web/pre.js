// Runs in the page before the module starts (linked with --pre-js into every page).
//
// The user's data folder (stored preferences, the event log, consent, crash reports) lives in
// the browser's IndexedDB: the folder is mounted from it and loaded before main runs, and written
// back as soon as any file in it is written, renamed or removed (whoever writes: the
// preferences' atomic save, a log kept open, a writer thread, whose calls the main thread
// carries out), and whenever the module asks (WebFileSystem::Persist).
var Module = typeof Module !== "undefined" ? Module : {};

// Nothing types into a page: standard input is at its end. Nothing of ours reads it (the engine
// takes its commands only through its entry points); a read would open the browser's prompt dialog.
Module.stdin = function () { return null; };
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = "/home/web_user/.local/share";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("cchess-user-data");
  FS.syncfs(true, function (error) {
    if (error) console.error("cchess: the stored data could not be read: " + error);
    removeRunDependency("cchess-user-data");
  });

  // One write-back at a time; a request during one is served by a second pass right after it.
  // A pass fails as a whole when a file it listed is gone by the time it copies it (a temporary
  // renamed into place meanwhile, by the frame loop or a thread's call): the next pass sees the
  // folder as it is now, so a failed pass is retried at once, and only a fault that persists is
  // an error.
  var running = false;
  var again = false;
  var failures = 0;
  var waiters = [];
  Module.cchessPersistFiles = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        failures++;
        if (failures >= 3) {
          console.error("cchess: the stored data could not be saved: " + error);
          failures = 0;
        } else {
          again = true;
        }
      } else {
        failures = 0;
      }
      if (again) {
        again = false;
        Module.cchessPersistFiles();
        return;
      }
      var done = waiters;
      waiters = [];
      done.forEach(function (resolve) { resolve(); });
    });
  };
  // Written back as soon as the code that changed a file returns to the browser (the end of the
  // frame, or of the task that ran a thread's call): a move's save is in the store a few
  // milliseconds later, and a burst of writes in one frame still costs one write-back.
  var pending = false;
  function changed(path) {
    if (typeof path !== "string" || path.indexOf(folder + "/") !== 0 || pending) return;
    pending = true;
    Promise.resolve().then(function () {
      if (!pending) return;
      pending = false;
      Module.cchessPersistFiles();
    });
  }
  var write = FS.write;
  FS.write = function (stream) {
    var written = write.apply(this, arguments);
    changed(stream.path);
    return written;
  };
  ["rename", "unlink", "rmdir"].forEach(function (name) {
    var original = FS[name];
    FS[name] = function (path) {
      var result = original.apply(this, arguments);
      changed(absolute(path));
      return result;
    };
  });
  function absolute(path) {
    return path.charAt(0) === "/" ? path : FS.cwd() + "/" + path;
  }

  // For tests and for leaving the page: resolves once every change so far is in IndexedDB.
  Module.cchessFilesPersisted = function () {
    if (pending) {
      pending = false;
      Module.cchessPersistFiles();
    }
    if (!running) return Promise.resolve();
    return new Promise(function (resolve) { waiters.push(resolve); });
  };
});
