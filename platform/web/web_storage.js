// Drive C: of the page, kept in the browser's IndexedDB one file at a time (web_storage.h).
//
// The files live in memory (MEMFS at the store's root); each change to one of them (made,
// written, renamed, deleted) marks its path, and a write of the store puts exactly the marked
// paths into IndexedDB as they are then, or deletes them there. Nothing else in the store is
// touched, so no tab's write takes away what another kept. Only one tab keeps the game at a
// time: a Web Lock is held while it runs, and a second tab waits for it (Module.zvStoreNotice
// tells the page). The store is the one IDBFS made (the same database, object store and
// entries: {timestamp, mode, contents}), so what earlier pages kept loads.
Module.zvStore = (function () {
  'use strict';
  var kDatabase = '/zorb';
  var kDatabaseVersion = 21;
  var kFiles = 'FILE_DATA';
  var kLockName = 'zorbs-voyra-drive';
  var kWaitSaidAfterMs = 500;
  // A write that failed is tried again this long after, until it lands.
  var kRetryMs = 10000;
  // Marked paths are written this long after their change, in one transaction.
  var kSoonMs = 50;
  var kFull = 1, kBroken = 2;  // what flush() gives for a write that failed

  var root = null;
  var sessionNames = new Set();  // files that live only while the page is open
  var database = null;
  var marked = new Set();  // changed since the last write
  var failed = new Set();  // marked, but their write failed: tried again
  var kept = new Set();    // what the store holds, as far as this page knows
  var rewriteAll = false;  // the store went away under the page: everything is written again
  var lastFault = 0;       // kFull or kBroken: why the writes in `failed` failed
  var writing = Promise.resolve(0);
  var soon = null, retry = null;
  var releaseLock = null;
  // Whether the browser keeps the store for good: 1 it does, 0 it may clear it, -1 not asked;
  // asked at the first save of a game (a File-A to File-C written).
  var persistState = -1;
  var persistAsked = false;

  function notice(kind, detail) {
    if (Module.zvStoreNotice) Module.zvStoreNotice(kind, detail || '');
  }

  // The Web Lock, held until the page goes (or the game ends); a second tab waits for it.
  function claim() {
    if (!navigator.locks) return Promise.resolve();  // a page served without a secure origin
    return new Promise(function (granted) {
      var told = null;
      var hold = function () {
        clearTimeout(told);
        notice('started');
        granted();
        return new Promise(function (release) { releaseLock = release; });
      };
      navigator.locks.request(kLockName, { ifAvailable: true }, function (lock) {
        if (lock) return hold();
        // A reload finds the lock still held by the page it replaces, for a moment: only a
        // wait that goes on is said.
        told = setTimeout(function () { notice('waiting'); }, kWaitSaidAfterMs);
        return navigator.locks.request(kLockName, hold);
      }).catch(function (e) {
        // A page the browser gives no locks (a sandboxed frame) keeps the game all the same.
        console.warn('zorb: no lock for the saved data: ' + e);
        granted();
      });
    });
  }

  function openDatabase() {
    if (database) return Promise.resolve(database);
    return new Promise(function (opened, failedToOpen) {
      var request;
      try {
        request = indexedDB.open(kDatabase, kDatabaseVersion);
      } catch (e) {
        failedToOpen(e);
        return;
      }
      request.onupgradeneeded = function () {
        var db = request.result;
        var files = db.objectStoreNames.contains(kFiles) ? request.transaction.objectStore(kFiles) : db.createObjectStore(kFiles);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () {
        var db = request.result;
        // Cleared or deleted under the page: let it go, and write everything into the new one.
        var gone = function () {
          if (database === db) database = null;
          rewriteAll = true;
          try { db.close(); } catch (e) { /* already closed */ }
        };
        db.onversionchange = gone;
        db.onclose = gone;
        database = db;
        opened(db);
      };
      request.onerror = function (e) {
        e.preventDefault();
        failedToOpen(request.error);
      };
    });
  }

  function underRoot(path) {
    return typeof path === 'string' && path.lastIndexOf(root + '/', 0) === 0;
  }
  function isSessionFile(path) {
    return sessionNames.has(PATH.basename(path).toUpperCase());
  }
  function askPersist() {
    persistAsked = true;
    if (!navigator.storage || !navigator.storage.persist) { persistState = 0; return; }
    navigator.storage.persist().then(function (granted) { persistState = granted ? 1 : 0; }, function () { persistState = 0; });
  }
  function mark(path) {
    if (!underRoot(path) || isSessionFile(path)) return;
    if (!persistAsked && persistState !== 1 && /^File-[ABC]$/i.test(PATH.basename(path))) askPersist();
    marked.add(path);
    failed.delete(path);
    if (soon === null) soon = setTimeout(function () { soon = null; flush(); }, kSoonMs);
  }
  function markPath(path) { if (typeof path === 'string') mark(PATH.normalize(path)); }
  function markNode(node) { if (node && node.mount && node.mount.mountpoint === root) mark(FS.getPath(node)); }
  function markTree(path) {
    mark(path);
    var node;
    try { node = FS.lookupPath(path, { follow: false }).node; } catch (e) { return; }
    if (!FS.isDir(node.mode)) return;
    Object.keys(node.contents).forEach(function (name) { markTree(PATH.join2(path, name)); });
  }

  // What the store is to hold for `path` now: its file or folder, or null where nothing is.
  function entryOf(path) {
    var node;
    try { node = FS.lookupPath(path, { follow: false }).node; } catch (e) { return null; }
    var timestamp = new Date(node.timestamp);
    if (FS.isDir(node.mode)) return { timestamp: timestamp, mode: node.mode };
    if (FS.isFile(node.mode)) return { timestamp: timestamp, mode: node.mode, contents: MEMFS.getFileDataAsTypedArray(node).slice() };
    return null;  // a link or a device is not kept
  }
  function keptUnder(path) {
    var inside = path + '/';
    var found = false;
    kept.forEach(function (p) { found = found || p === path || p.lastIndexOf(inside, 0) === 0; });
    return found;
  }
  function allPaths() {
    var paths = [];
    var walk = function (path) {
      var node = FS.lookupPath(path, { follow: false }).node;
      if (path !== root) paths.push(path);
      if (FS.isDir(node.mode)) Object.keys(node.contents).forEach(function (name) { walk(PATH.join2(path, name)); });
    };
    walk(root);
    return paths.filter(function (p) { return !isSessionFile(p); });
  }

  // Puts `paths` as they are now into the store (or deletes what is gone), in one transaction.
  function write(db, paths) {
    return new Promise(function (done, refused) {
      var transaction;
      try {
        transaction = db.transaction([kFiles], 'readwrite');
      } catch (e) {
        refused(e);
        return;
      }
      var files = transaction.objectStore(kFiles);
      var fault = null;
      var steps = [];  // what the store holds once the transaction is through, in its order
      transaction.oncomplete = function () {
        steps.forEach(function (step) {
          var p = step.path;
          if (step.put) kept.add(p);
          else kept.forEach(function (k) { if (k === p || k.lastIndexOf(p + '/', 0) === 0) kept.delete(k); });
        });
        done();
      };
      transaction.onabort = function () { refused(fault || transaction.error || new Error('the write was stopped')); };
      try {
        paths.forEach(function (path) {
          var entry = entryOf(path);
          if (entry) {
            files.put(entry, path);
            steps.push({ put: true, path: path });
          } else if (keptUnder(path)) {
            files.delete(path);
            files.delete(IDBKeyRange.bound(path + '/', path + '0', false, true));  // all inside it
            steps.push({ put: false, path: path });
          }
        });
      } catch (e) {
        fault = e;
        try { transaction.abort(); } catch (x) { refused(e); }
      }
    });
  }

  function faultKind(e) { return e && e.name === 'QuotaExceededError' ? kFull : kBroken; }
  function faultText(e) { return e ? String(e.name && e.message ? e.name + ': ' + e.message : e) : ''; }

  // Writes `paths`; after any failure but a full store (the store may have been cleared or
  // deleted under the page) the store is opened again once and gets everything. Gives 0, or
  // kFull / kBroken.
  function writeOrReopen(paths) {
    var everything = function () {
      rewriteAll = false;
      var every = new Set(allPaths());
      paths.forEach(function (p) { every.add(p); });
      return Array.from(every).sort();
    };
    return openDatabase()
      .then(function (db) { return write(db, rewriteAll ? everything() : paths); })
      .catch(function (e) {
        if (faultKind(e) === kFull) throw e;
        if (database) { try { database.close(); } catch (x) { /* gone already */ } }
        database = null;
        return openDatabase().then(function (db) { return write(db, everything()); })
          .catch(function (again) { rewriteAll = true; throw again; });
      })
      .then(function () { return 0; }, function (e) {
        paths.forEach(function (p) { failed.add(p); });
        lastFault = faultKind(e);
        console.warn('zorb: the saved data could not be written: ' + faultText(e));
        return lastFault;
      });
  }

  // One write of the store at a time. What was marked since the last write goes first, and
  // its result is what this gives (0, kFull or kBroken); writes that failed before are tried
  // again after it, apart, so that an old failure does not fail a new file's write.
  function flush() {
    if (soon !== null) { clearTimeout(soon); soon = null; }
    var step = writing.then(function () {
      if (root === null || (!marked.size && !failed.size && !rewriteAll)) return 0;
      var fresh = Array.from(marked).sort();
      marked.clear();
      var first = fresh.length || rewriteAll ? writeOrReopen(fresh) : Promise.resolve(0);
      return first.then(function (result) {
        var again = Array.from(failed).filter(function (p) { return fresh.indexOf(p) < 0; }).sort();
        if (!again.length || result) return result;
        again.forEach(function (p) { failed.delete(p); });
        return writeOrReopen(again).then(function () { return result; });
      }).then(function (result) {
        if (!failed.size) {
          notice('written');
        } else {
          notice(lastFault === kFull ? 'full' : 'broken');
          if (retry === null) retry = setTimeout(function () { retry = null; flush(); }, kRetryMs);
        }
        return result;
      });
    });
    writing = step.catch(function () { return 0; });
    return step;
  }

  // The file system's changes that reach the store: every way a file or a folder is made,
  // written, renamed, given a mode or a time, or removed.
  function watch() {
    var after = function (name, marks) {
      var original = FS[name];
      FS[name] = function () {
        var args = arguments;
        var before = marks.before ? marks.before(args) : null;
        var result = original.apply(FS, args);
        marks.after(args, before);
        return result;
      };
    };
    after('mknod', { after: function (a) { markPath(a[0]); } });
    after('unlink', { after: function (a) { markPath(a[0]); } });
    after('rmdir', { after: function (a) { markPath(a[0]); } });
    after('utime', { after: function (a) { markPath(a[0]); } });
    after('rename', { after: function (a) { markPath(a[0]); if (typeof a[1] === 'string') markTree(PATH.normalize(a[1])); } });
    after('write', { after: function (a) { markNode(a[0] && a[0].node); } });
    after('truncate', { after: function (a) { if (typeof a[0] === 'string') markPath(a[0]); else markNode(a[0]); } });
    after('chmod', { after: function (a) { if (typeof a[0] === 'string') markPath(a[0]); else markNode(a[0]); } });
  }

  // The store's entries made into files and folders under `root`, parents first.
  function load(db) {
    return new Promise(function (done, refused) {
      var transaction = db.transaction([kFiles], 'readonly');
      var entries = [];
      transaction.objectStore(kFiles).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (!cursor) return;
        entries.push([cursor.primaryKey, cursor.value]);
        cursor.continue();
      };
      transaction.oncomplete = function () {
        entries.forEach(function (item) {
          var path = item[0], entry = item[1];
          if (!underRoot(path)) return;
          try {
            if (FS.isDir(entry.mode)) {
              FS.mkdirTree(path, entry.mode);
            } else if (FS.isFile(entry.mode)) {
              FS.mkdirTree(PATH.dirname(path));
              FS.writeFile(path, entry.contents, { canOwn: true });
              FS.chmod(path, entry.mode);
            } else {
              return;
            }
            FS.utime(path, entry.timestamp, entry.timestamp);
            kept.add(path);
          } catch (e) {
            console.warn('zorb: ' + path + ' could not be read from the saved data: ' + e);
          }
        });
        done();
      };
      transaction.onabort = function () { refused(transaction.error); };
    });
  }

  return {
    kFull: kFull,
    kBroken: kBroken,
    // Waits for the lock, then mounts `at` and fills it from the store. `session` names the
    // files that live only while the page is open (never written into the store).
    open: function (at, session) {
      if (navigator.storage && navigator.storage.persisted) {
        navigator.storage.persisted().then(function (kept) { if (kept) persistState = 1; }, function () {});
      }
      return claim().then(function () {
        root = at;
        session.forEach(function (name) { sessionNames.add(name.toUpperCase()); });
        try { FS.mkdir(root); } catch (e) { /* there already */ }
        FS.mount(MEMFS, {}, root);
        return openDatabase().then(load).catch(function (e) {
          console.warn('zorb: the saved data could not be read: ' + faultText(e));
          notice('unread', faultText(e));
        }).then(watch);
      });
    },
    flush: flush,
    persisted: function () { return persistState; },
    persist: askPersist,
    // The game has ended: the last writes, then another tab may keep the game.
    release: function () {
      return flush().then(function () {
        if (releaseLock) releaseLock();
        releaseLock = null;
      });
    },
  };
})();
