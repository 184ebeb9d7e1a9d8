// Runs in the page before the game starts: the URL's query is the command
// line, and the save folder lives in the browser's storage (IndexedDB).
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var switches = { headless: 1, stats: 1, places: 1, help: 1 };
  var args = [];
  var script = null;
  params.forEach(function (value, key) {
    if (key === 'input') { script = value; return; }
    if (switches[key]) { if (value !== '0' && value !== 'false') args.push('--' + key); return; }
    args.push('--' + key, value);
  });
  var scriptFile = '/input/script.txt';
  if (script !== null) args.push('--input', scriptFile);
  Module.arguments = args;

  var saveDir = params.get('save-dir') || '/home/web_user/.local/share/torquetown';
  var DB_NAME = 'torquetown', STORE = 'files';
  // What IndexedDB holds of each file, as "mtime size"; a file is written
  // again only when that changes.
  var stored = {};
  var canWrite = false, writing = false, lastError = '';

  function openDb(done) {
    var req = indexedDB.open(DB_NAME, 1);
    req.onupgradeneeded = function () { req.result.createObjectStore(STORE); };
    req.onsuccess = function () { done(null, req.result); };
    req.onerror = function () { done(req.error || new Error('cannot open IndexedDB')); };
  }

  function keyOf(path) { return saveDir + '|' + path.slice(saveDir.length + 1); }

  // Every file under the save folder but SQLite's shared-memory index,
  // which SQLite rebuilds on opening.
  function listFiles(dir, out) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name, st = FS.stat(path);
      if (FS.isDir(st.mode)) listFiles(path, out);
      else if (FS.isFile(st.mode) && !/-shm$/.test(name)) out[path] = st.mtime.getTime() + ' ' + st.size;
    });
    return out;
  }

  // Copies the folder into IndexedDB in one transaction. The files are read
  // in one go, so the copy is the folder at one moment: to SQLite, like a
  // power cut at that moment, which its log survives.
  function writeThrough(done) {
    if (writing) { if (done) setTimeout(function () { writeThrough(done); }, 50); return; }
    if (!canWrite) { if (done) done(); return; }
    var now = listFiles(saveDir, {}), changed = [], removed = [];
    Object.keys(now).forEach(function (p) { if (stored[p] !== now[p]) changed.push(p); });
    Object.keys(stored).forEach(function (p) { if (!(p in now)) removed.push(p); });
    if (!changed.length && !removed.length) { if (done) done(); return; }
    var contents = changed.map(function (p) { return FS.readFile(p); });
    writing = true;
    openDb(function (err, db) {
      if (err) { finish(err); return; }
      var tx = db.transaction(STORE, 'readwrite'), files = tx.objectStore(STORE);
      changed.forEach(function (p, i) { files.put({ data: contents[i], stamp: now[p] }, keyOf(p)); });
      removed.forEach(function (p) { files.delete(keyOf(p)); });
      tx.oncomplete = function () {
        changed.forEach(function (p) { stored[p] = now[p]; });
        removed.forEach(function (p) { delete stored[p]; });
        db.close();
        finish(null);
      };
      tx.onerror = tx.onabort = function () { db.close(); finish(tx.error || new Error('write aborted')); };
    });
    function finish(e) {
      writing = false;
      var text = e ? 'The browser did not keep the last changes of the save: ' + e : '';
      if (text !== lastError) { lastError = text; if (text) console.error(text); if (Module.onSaveProblem) Module.onSaveProblem(text); }
      if (done) done();
    }
  }
  Module.writeSaveThrough = writeThrough;
  Module.saveDir = saveDir;
  // True when IndexedDB holds the save folder as it is now.
  Module.saveWritten = function () {
    if (writing) return false;
    var now = listFiles(saveDir, {});
    return Object.keys(now).every(function (p) { return stored[p] === now[p]; }) &&
      Object.keys(stored).every(function (p) { return p in now; });
  };
  // Where the shown interface object `name` is, in CSS pixels of the page;
  // null when it is not shown.
  Module.findObject = function (name) {
    var text = Module.ccall('tt_find_shown_object', 'string', ['string'], [name]);
    if (!text) return null;
    var v = text.split(' ').map(Number), r = Module.canvas.getBoundingClientRect();
    return { x: r.left + v[0] / v[2] * r.width, y: r.top + (1 - v[1] / v[3]) * r.height };
  };

  // A save chosen on the settings page waits beside the save until the next
  // start; it takes the save's place here, before the game opens the folder,
  // and the save it replaces is kept under another name, log and all.
  function swapInImport() {
    var incoming = saveDir + '/save.db.import';
    if (!FS.analyzePath(incoming).exists) return;
    var stamp = new Date().toISOString().replace(/[:.]/g, '-');
    ['', '-wal'].forEach(function (end) {
      var path = saveDir + '/save.db' + end;
      if (FS.analyzePath(path).exists) FS.rename(path, saveDir + '/save.db.replaced-' + stamp + end);
    });
    if (FS.analyzePath(saveDir + '/save.db-shm').exists) FS.unlink(saveDir + '/save.db-shm');
    FS.rename(incoming, saveDir + '/save.db');
    console.log('save import: the chosen save is in place; the one before is kept as save.db.replaced-' + stamp);
  }

  // The settings page's import: a file from the device, checked to be an
  // SQLite file at all, then swapped in by a new start of the page.
  Module.pickSaveToImport = function (dir) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.db,application/vnd.sqlite3,application/x-sqlite3,application/octet-stream';
    input.onchange = function () {
      var file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (buffer) {
        var data = new Uint8Array(buffer), head = 'SQLite format 3\0';
        for (var i = 0; i < head.length; ++i) {
          if (data[i] !== head.charCodeAt(i)) {
            var text = '"' + file.name + '" is not a saved game; the save is unchanged.';
            console.error('save import: ' + text);
            if (Module.onSaveProblem) Module.onSaveProblem(text);
            return;
          }
        }
        if (!canWrite) {
          if (Module.onSaveProblem) Module.onSaveProblem('This browser does not keep saves: nothing was imported.');
          return;
        }
        FS.writeFile(dir + '/save.db.import', data);
        writeThrough(function () { location.reload(); });
      });
    };
    input.click();
  };

  // Fills the save folder from IndexedDB before the game opens it. When the
  // storage cannot be read, nothing is ever written back over it.
  function readSave() {
    addRunDependency('save');
    FS.mkdirTree(saveDir);
    var ready = function (problem) {
      if (problem) {
        console.error('The save in this browser cannot be read (' + problem + '); this run will not be kept.');
        if (Module.onSaveProblem) Module.onSaveProblem('This browser does not keep saves: ' + problem);
      } else {
        canWrite = true;
        swapInImport();
        // Changes go through at most a fifth of a second after they are made.
        setInterval(writeThrough, 200);
        var now = function () { writeThrough(); };
        addEventListener('pagehide', now);
        document.addEventListener('visibilitychange', function () { if (document.hidden) now(); });
      }
      removeRunDependency('save');
    };
    if (typeof indexedDB === 'undefined') { ready('no IndexedDB'); return; }
    openDb(function (err, db) {
      if (err) { ready(String(err)); return; }
      var tx = db.transaction(STORE, 'readonly'), req = tx.objectStore(STORE).openCursor();
      var prefix = saveDir + '|';
      req.onsuccess = function () {
        var c = req.result;
        if (!c) return;
        if (String(c.key).indexOf(prefix) === 0) {
          var path = saveDir + '/' + String(c.key).slice(prefix.length);
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, c.value.data);
          var st = FS.stat(path);
          stored[path] = st.mtime.getTime() + ' ' + st.size;
        }
        c.continue();
      };
      tx.oncomplete = function () { db.close(); ready(null); };
      tx.onerror = tx.onabort = function () { db.close(); ready(String(tx.error)); };
    });
  }

  function readScript() {
    if (script === null) return;
    FS.mkdirTree('/input');
    // A path on this server, or the script's text itself.
    if (/[\n ]/.test(script)) { FS.writeFile(scriptFile, script); return; }
    addRunDependency('input');
    fetch(script).then(function (r) {
      if (!r.ok) throw new Error(script + ': ' + r.status);
      return r.text();
    }).then(function (text) { FS.writeFile(scriptFile, text); },
            function (e) { console.error('input script: ' + e); })
      .then(function () { removeRunDependency('input'); });
  }

  Module.preRun = (Module.preRun || []).concat([readSave, readScript]);
})();
