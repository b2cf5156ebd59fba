#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/dos/drive_c.h"
#include "platform/dos/hidden_attribute.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// What Module.zvStore.flush() gives (web_storage.js).
constexpr int kStoreFull = 1;

EM_ASYNC_JS(void, zv_js_open_store, (const char* root, const char* sessionFiles), {
  await Module.zvStore.open(UTF8ToString(root), UTF8ToString(sessionFiles).split('\n').filter(function(n) { return n; }));
});
EM_ASYNC_JS(int, zv_js_flush_store, (), { return await Module.zvStore.flush(); });
EM_ASYNC_JS(void, zv_js_close_store, (), { await Module.zvStore.release(); });

// The errno of a write into the store that failed: a full store is the browser's quota.
int FlushStore() {
  const int result = zv_js_flush_store();
  if (result == 0) return 0;
  return result == kStoreFull ? EDQUOT : EIO;
}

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

fs::path OpenWebStorage(const std::vector<std::string>& sessionFiles) {
  std::string names;
  for (const std::string& name : sessionFiles) names += name + "\n";
  zv_js_open_store(kStoreDir, names.c_str());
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

bool SyncWebStorage() { return FlushStore() == 0; }

void CloseWebStorage() { zv_js_close_store(); }

}  // namespace dos

// The page's fsync: what changed on drive C: goes into the browser's store now, and the call
// waits until it is there. A store that would not take it fails the call (EDQUOT when it is
// full), so a file the game writes whole (WriteWholeFile flushes its folder last) is reported
// as not kept.
extern "C" int fsync(int fd) {
  if (::fcntl(fd, F_GETFD) < 0) return -1;  // EBADF, as the C library's own
  const int error = dos::FlushStore();
  if (error == 0) return 0;
  errno = error;
  return -1;
}
