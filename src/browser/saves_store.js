// The data directory kept in IndexedDB (emcc --pre-js), one record a file, shared by every
// tab of the page: all of it comes into the page's memory before the game starts, each file
// the game writes is stored on its own as it is written, and before the game looks at a file
// or lists the directory the files other tabs stored since come in. A tab stores only the
// files it writes itself and never deletes one, so no tab loses another's game. The records
// keep the layout earlier builds gave them (the path as key; timestamp, mode, contents), so
// the files they kept are found. Also the page's requests for the player's files, which the
// game serves at its next wait.
var zenSaves = {
  root: '/saves',
  dataDir: '/saves/morvanta/zendrilo',
  db: null,          // null while the files live in this page's memory alone
  known: {},         // path -> the version of the file this page holds
  stored: 0,         // files stored so far, for anyone watching (the browser test)
  storing: 0,        // stores under way
  releases: {},      // lock name -> what lets go of it
  requests: [],      // {type: 1 download | 2 load, bytes}
  lasting: false,    // the files are kept beyond this visit
  // The other tabs tell of each file they store; this page then takes them in at its next
  // look. Without word, a look less than kQuietMs after the last one reads nothing: the game
  // looks many times in a row as it starts, and a tab that cannot tell (one of an earlier
  // build, a browser without BroadcastChannel) is still seen within that time.
  news: typeof BroadcastChannel === 'function' ? new BroadcastChannel('zendrilo saves') : null,
  heard: true,       // another tab may have stored a file since this page last looked
  lastLookMs: -Infinity,
  kQuietMs: 2000,

  // A record's version: its own mark, or for a record of an earlier build its time.
  versionOf: function(record) {
    return record.version || (record.timestamp instanceof Date ? 'at ' + record.timestamp.getTime() : '');
  },

  open: function() {
    return new Promise(function(resolve, reject) {
      const request = indexedDB.open(zenSaves.root, 21);
      request.onupgradeneeded = function() {
        const db = request.result;
        const store = db.objectStoreNames.contains('FILE_DATA') ? request.transaction.objectStore('FILE_DATA')
                                                                : db.createObjectStore('FILE_DATA');
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function() { reject(request.error); };
    });
  },

  // Every record under the root into the page's memory, where this page holds another version.
  refresh: function() {
    const db = zenSaves.db;
    if (!db) return Promise.resolve();
    const now = performance.now();
    if (zenSaves.news && !zenSaves.heard && now - zenSaves.lastLookMs < zenSaves.kQuietMs) return Promise.resolve();
    zenSaves.heard = false;
    zenSaves.lastLookMs = now;
    return new Promise(function(resolve) {
      let transaction;
      try {
        transaction = db.transaction(['FILE_DATA'], 'readonly');
      } catch (e) {
        console.warn('Zendrilo: the saved files could not be read from the browser', e);
        resolve();
        return;
      }
      const range = IDBKeyRange.bound(zenSaves.root + '/', zenSaves.root + '0', false, true);
      const request = transaction.objectStore('FILE_DATA').openCursor(range);
      request.onsuccess = function() {
        const cursor = request.result;
        if (!cursor) return;
        zenSaves.take(cursor.primaryKey, cursor.value);
        cursor.continue();
      };
      transaction.oncomplete = function() { resolve(); };
      transaction.onabort = function() {
        console.warn('Zendrilo: the saved files could not be read from the browser', transaction.error);
        resolve();
      };
    });
  },

  take: function(path, record) {
    try {
      if (FS.isDir(record.mode)) {
        FS.mkdirTree(path);
        return;
      }
      const version = zenSaves.versionOf(record);
      if (!FS.isFile(record.mode) || !record.contents || zenSaves.known[path] === version) return;
      FS.mkdirTree(PATH.dirname(path));
      FS.writeFile(path, new Uint8Array(record.contents));
      zenSaves.known[path] = version;
    } catch (e) {
      console.warn('Zendrilo: ' + path + ' could not be taken from the browser', e);
    }
  },

  // 0 kept, 1 not kept, 2 not kept for want of room.
  store: function(path, onlyWhenMissing) {
    const db = zenSaves.db;
    if (!db) return Promise.resolve(0);
    let record;
    try {
      const version = Date.now().toString(36) + '.' + Math.random().toString(36).slice(2);
      record = {timestamp: new Date(), mode: FS.stat(path).mode, contents: FS.readFile(path), version: version};
    } catch (e) {
      return Promise.resolve(1);
    }
    zenSaves.storing++;
    return new Promise(function(resolve) {
      const done = function(result) {
        const finish = function() {
          zenSaves.storing--;
          if (result === 0) zenSaves.stored++;
          resolve(result);
        };
        // A file the browser did not keep is not left in the page's memory either, where the
        // game would list and open it for the rest of the visit: the version kept stands.
        if (result === 0) finish();
        else zenSaves.undo(path).then(finish);
      };
      try {
        const transaction = db.transaction(['FILE_DATA'], 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        let kept = true;
        if (onlyWhenMissing) {
          const request = store.add(record, path);
          // Another tab made it meanwhile: theirs stays, and comes in at the next refresh.
          request.onerror = function(e) {
            e.preventDefault();
            kept = false;
          };
        } else {
          store.put(record, path);
        }
        transaction.oncomplete = function() {
          if (kept) zenSaves.known[path] = record.version;
          if (kept && zenSaves.news) zenSaves.news.postMessage(path);
          done(0);
        };
        transaction.onabort = function() {
          const error = transaction.error;
          console.warn('Zendrilo: the browser did not keep ' + path, error);
          done(error && error.name === 'QuotaExceededError' ? 2 : 1);
        };
      } catch (e) {
        console.warn('Zendrilo: the browser did not keep ' + path, e);
        done(1);
      }
    });
  },

  // The page's memory given back the file's version IndexedDB keeps, or none when it keeps none.
  undo: function(path) {
    const forget = function() {
      try {
        FS.unlink(path);
      } catch (e) {
        // Not there: nothing to take back.
      }
      delete zenSaves.known[path];
    };
    return new Promise(function(resolve) {
      try {
        const request = zenSaves.db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(path);
        request.onsuccess = function() {
          const record = request.result;
          if (record && FS.isFile(record.mode) && record.contents) {
            FS.writeFile(path, new Uint8Array(record.contents));
            zenSaves.known[path] = zenSaves.versionOf(record);
          } else {
            forget();
          }
          resolve();
        };
        request.onerror = function() {
          forget();
          resolve();
        };
      } catch (e) {
        forget();
        resolve();
      }
    });
  },

  // The names of the saved games the page holds (GAME1 for GAME1.LGM), sorted.
  games: function() {
    return FS.readdir(zenSaves.dataDir).filter(function(entry) {
      return /^[^.].*\.lgm$/i.test(entry) && FS.isFile(FS.stat(zenSaves.dataDir + '/' + entry).mode);
    }).map(function(entry) { return entry.slice(0, -4); }).sort();
  },

  // Deletes the saved game of that name, in any case, from the page's memory and from
  // IndexedDB: whether there was one. The player's deletion is the only one a tab makes; a
  // tab that has the game in its memory still lists it until it is loaded again.
  remove: function(name) {
    const entry = zenSaves.games().find(function(game) { return game.toUpperCase() === name.toUpperCase(); });
    if (entry === undefined) return Promise.resolve(false);
    const path = zenSaves.dataDir + '/' + FS.readdir(zenSaves.dataDir).find(function(file) {
      return file.slice(0, -4) === entry && /\.lgm$/i.test(file);
    });
    FS.unlink(path);
    delete zenSaves.known[path];
    const db = zenSaves.db;
    if (!db) return Promise.resolve(true);
    return new Promise(function(resolve) {
      try {
        const transaction = db.transaction(['FILE_DATA'], 'readwrite');
        transaction.objectStore('FILE_DATA').delete(path);
        transaction.oncomplete = function() { resolve(true); };
        transaction.onabort = function() {
          console.warn('Zendrilo: the browser did not delete ' + path, transaction.error);
          resolve(true);
        };
      } catch (e) {
        console.warn('Zendrilo: the browser did not delete ' + path, e);
        resolve(true);
      }
    });
  },

  // The lock of that name across the tabs, held until letGo. A browser without Web Locks
  // has no other tab to wait for that would honour one.
  hold: function(name) {
    if (!navigator.locks) return Promise.resolve();
    return new Promise(function(granted) {
      navigator.locks.request('zendrilo ' + name, function() {
        return new Promise(function(release) {
          zenSaves.releases[name] = release;
          granted();
        });
      }).catch(function(e) {
        console.warn('Zendrilo: the lock ' + name + ' could not be had', e);
        granted();
      });
    });
  },

  letGo: function(name) {
    const release = zenSaves.releases[name];
    delete zenSaves.releases[name];
    if (release) release();
  },

  ask: function(request) {
    zenSaves.requests.push(request);
    if (zenWeb.wakeUp) zenWeb.wakeUp();
  },

  offer: function(bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/x-tar'}));
    link.download = 'zendrilo-saves.tar';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  },

  say: function(text) {
    if (Module.filesMessage) Module.filesMessage(text);
  },

  // Before the game starts: the files kept in IndexedDB into memory. When it can't be
  // opened (a private window, storage refused) the files live in memory for this visit,
  // and what IndexedDB may hold is left alone.
  start: function() {
    FS.mkdirTree(zenSaves.dataDir);
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function() {});
    }
    let opened;
    try {
      opened = zenSaves.open();
    } catch (e) {
      opened = Promise.reject(e);
    }
    return opened.then(function(db) {
      zenSaves.db = db;
      zenSaves.lasting = true;
      return zenSaves.refresh();
    }, function(error) {
      console.warn('Zendrilo: the saved files could not be read from the browser; changes are not kept', error);
      if (Module.savesOnlyThisVisit) Module.savesOnlyThisVisit();
    });
  },
};

if (zenSaves.news) zenSaves.news.onmessage = function() { zenSaves.heard = true; };

Module.preRun = [].concat(Module.preRun || [], [function() {
  addRunDependency('zendrilo-saves');
  zenSaves.start().then(function() { removeRunDependency('zendrilo-saves'); });
}]);
