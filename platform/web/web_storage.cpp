#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <fstream>
#include <string>
#include <system_error>

#include "platform/dos/drive_c.h"
#include "platform/dos/hidden_attribute.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

EM_JS(void, zv_js_mount_store, (), {
  Module.zvStoreReady = false;
  try { FS.mkdir('/zorb'); } catch (e) {}
  FS.mount(IDBFS, {}, '/zorb');
  FS.syncfs(true, function(err) {
    if (err) console.warn('zorb: the saved data could not be read: ' + err);
    Module.zvStoreReady = true;
  });
  // One write of the store at a time; a request during one makes one more after it.
  var syncing = false, again = false;
  Module.zvSyncStore = function() {
    if (!Module.zvStoreReady) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.warn('zorb: the saved data could not be written: ' + err);
      if (again) { again = false; Module.zvSyncStore(); }
    });
  };
  // Every file the game keeps is written whole and then renamed into place (WriteWholeFile),
  // and removed by unlink or rmdir: the store is written right after each, not a second later.
  var soon = null;
  var written = function() {
    if (soon === null) soon = setTimeout(function() { soon = null; Module.zvSyncStore(); }, 50);
  };
  ['rename', 'unlink', 'rmdir'].forEach(function(name) {
    var original = FS[name];
    FS[name] = function() {
      var result = original.apply(FS, arguments);
      written();
      return result;
    };
  });
});
EM_JS(int, zv_js_store_ready, (), { return Module.zvStoreReady ? 1 : 0; });
EM_JS(void, zv_js_sync_store, (), { if (Module.zvSyncStore) Module.zvSyncStore(); });

fs::path GameFolder() { return fs::path(kDriveDir) / "Kelvane" / "Zorb"; }

bool IsLevelFile(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.size() > 7 && name.compare(name.size() - 7, 7, "LEV.DAT") == 0;
}

// Drive C: as the game installs itself (cmake/stage-game.sh does the same for make play): the
// game folder with the shipped files, the level files hidden, the shipped levels also as the
// pack ZVMain in C:\Backups, and the drive's marker. A file the player has (a restored level,
// Settings.CFG) is kept.
void StageShipped() {
  const fs::path game = GameFolder();
  const fs::path pack = fs::path(kDriveDir) / "Backups" / "ZVMain";
  fs::create_directories(game);
  fs::create_directories(pack);
  const fs::path marker = fs::path(kDriveDir) / kDriveMarkerName;
  if (!fs::exists(marker)) std::ofstream(marker, std::ios::binary) << kDriveMarkerText;
  const HiddenAttributes hidden;
  for (const fs::directory_entry& shipped : fs::directory_iterator(kShippedDir)) {
    const fs::path target = game / shipped.path().filename();
    const bool level = IsLevelFile(shipped.path());
    if (!fs::exists(target)) {
      fs::copy_file(shipped.path(), target);
      if (level) hidden.Set(target, true);
    }
    if (level && !fs::exists(pack / shipped.path().filename())) fs::copy_file(shipped.path(), pack / shipped.path().filename());
  }
}

}  // namespace

fs::path OpenWebStorage() {
  zv_js_mount_store();
  while (!zv_js_store_ready()) emscripten_sleep(5);
  StageShipped();
  SyncWebStorage();
  return GameFolder();
}

void ClearWebStorage() {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(kDriveDir, ec)) fs::remove_all(entry.path(), ec);
  StageShipped();
  SyncWebStorage();
}

void SyncWebStorage() { zv_js_sync_store(); }

}  // namespace dos
