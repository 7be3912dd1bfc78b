// Runs inside the game's module before it starts: the data folder on the browser's persistent
// storage (IndexedDB), read back before main() and written back after every change to it.
var ZR_DATA_FOLDER = '/home/web_user/.local/share/zadarevu';

// The browser's first open of its database takes up to half a second. Opened here, while the
// program and its data download, and closed at once; IDBFS then finds it quick to open (and makes
// its store in it when it is new).
(function openStorageEarly() {
  try {
    var request = indexedDB.open(ZR_DATA_FOLDER);
    request.onsuccess = function() { request.result.close(); };
  } catch (error) {
    // no storage here (a private window, say): IDBFS says so when it reads the progress
  }
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdirTree(ZR_DATA_FOLDER);
  FS.mount(IDBFS, {}, ZR_DATA_FOLDER);
  addRunDependency('zr-data');
  FS.syncfs(true, function(error) {
    if (error) console.warn('storage: the saved progress could not be read back (' + error + '); starting fresh');
    removeRunDependency('zr-data');
  });

  // One write back at a time; changes made while one runs are written by the next.
  var syncing = false, again = false;
  function writeBack() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.warn('storage: the progress could not be written to the browser (' + error + ')');
      if (Module['onDataSaved']) Module['onDataSaved'](!error);
      if (again) {
        again = false;
        writeBack();
      }
    });
  }
  function inData(path) { return path && path.indexOf(ZR_DATA_FOLDER + '/') === 0; }
  var pending = false;
  function changed(path) {
    if (!inData(path) || pending) return;
    // All the writes of one frame go back together, right after it.
    pending = true;
    Promise.resolve().then(function() {
      pending = false;
      writeBack();
    });
  }
  FS.trackingDelegate['onWriteToFile'] = changed;
  FS.trackingDelegate['onMovePath'] = function(from, to) { changed(to); };
  FS.trackingDelegate['onDeletePath'] = changed;
  Module['zrDataBusy'] = function() { return syncing || pending || again; };
});
