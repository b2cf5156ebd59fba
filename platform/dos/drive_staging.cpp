/*
 * Lays the shipped files out on a drive folder and brings an earlier layout up to date without
 * overwriting what the player changed. All shipped files are read and hashed first; each place on
 * the drive is then compared with the shipped hash and the one recorded last time, and either
 * copied or kept. The order of writes carries the recovery: the list of files to hide goes out
 * before the copies, the hash list after them, and the hide list is removed only once hiding has
 * succeeded. Faults leave as FileError, with the finished steps left in place.
 */
#include "platform/dos/drive_staging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/dos/drive_c.h"
#include "platform/dos/hidden_attribute.h"
#include "platform/files/real_folder.h"
#include "platform/files/regular_file.h"
#include "platform/files/sha256.h"
#include "platform/files/unique_fd.h"
#include "platform/files/whole_file.h"
#include "platform/text/ascii_upper.h"

namespace dos {
namespace {

namespace fs = std::filesystem;

// The level files copied into the game folder whose hidden attribute may not be set yet.
constexpr char kPendingHideName[] = ".zorb-dos-staging";
constexpr char kShippedSettings[] = "Settings.CFG";

std::string Fault(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

enum class Entry { kMissing, kFile, kLink, kOther };

Entry EntryAt(int dir, const std::string& name) {
  struct stat info {};
  // Any failure of the lookup counts as missing, not just an absent name.
  if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return Entry::kMissing;
  if (S_ISREG(info.st_mode)) return Entry::kFile;
  return S_ISLNK(info.st_mode) ? Entry::kLink : Entry::kOther;
}

// A file of the drive as it is now, or nothing where it cannot be read as the game's (missing,
// a link, too large to be a shipped file).
std::optional<std::string> ReadPlain(int dir, const std::string& name) {
  try {
    return ReadWholeRegularFile(dir, name, kDataFileReadLimit, FinalLink::Refused, name, "a shipped file");
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool EndsWith(const std::string& upper, const char* end) {
  const std::size_t n = std::strlen(end);
  return upper.size() >= n && upper.compare(upper.size() - n, n, end) == 0;
}
bool IsLevelFile(const std::string& name) { return EndsWith(AsciiUpper(name), "LEV.DAT"); }
bool IsGameFile(const std::string& name) {
  const std::string upper = AsciiUpper(name);
  return IsLevelFile(name) || EndsWith(upper, ".MUS") || upper == "ZORB.SFX";
}

struct ShippedFile {
  std::string name;
  std::string bytes;
  std::string hash;
};

std::vector<ShippedFile> ReadShipped(const fs::path& shipped) {
  std::vector<ShippedFile> files;
  std::error_code ec;
  for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // is_regular_file follows links, in step with FinalLink::Followed below, so a shipped file may
    // be a link to a plain one.
    if (!it->is_regular_file() || (!IsGameFile(name) && name != kShippedSettings)) continue;
    std::string bytes = ReadWholeRegularFile(AT_FDCWD, it->path(), kDataFileReadLimit, FinalLink::Followed,
                                             it->path().string(), "a shipped file");
    files.push_back({name, bytes, Sha256Hex(bytes)});
  }
  // An error also ends the loop above; without this check a half-read folder would pass for a
  // smaller set of shipped files.
  if (ec) throw FileError(shipped.string(), Fault("the shipped files cannot be listed", ec.value()));
  std::sort(files.begin(), files.end(), [](const ShippedFile& a, const ShippedFile& b) { return a.name < b.name; });
  return files;
}

// STAGED.LST: "HASH KEY" a line.
std::map<std::string, std::string> ReadStagedList(int game) {
  std::map<std::string, std::string> hashes;
  const std::optional<std::string> text = ReadPlain(game, kStagedListName);
  std::istringstream lines(text.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t blank = line.find(' ');
    // The split is at the first blank, so a key may hold blanks itself. A line without a
    // hash-and-key pair is skipped, and its file then counts as never staged.
    if (blank != std::string::npos && blank + 1 < line.size()) hashes[line.substr(blank + 1)] = line.substr(0, blank);
  }
  return hashes;
}

std::set<std::string> ReadPending(int game) {
  std::set<std::string> names;
  std::istringstream lines(ReadPlain(game, kPendingHideName).value_or(""));
  for (std::string line; std::getline(lines, line);) {
    if (IsPlainFileName(line) && IsLevelFile(line)) names.insert(line);
  }
  return names;
}

// Written only when it would change: a drive staged as it stands is not written at all.
void WriteIfChanged(int dir, const std::string& name, const std::string& bytes) {
  // An unreadable file gives no value, which differs even from empty bytes, so it is written.
  if (EntryAt(dir, name) == Entry::kFile && ReadPlain(dir, name) == bytes) return;
  WriteWholeFile(dir, name, bytes);
}

// One shipped file bound for one folder. It owns neither the descriptor nor the file, so the
// opened folders and the list of shipped files must outlive it.
struct Placement {
  int dir;
  std::string key;  // its place on the drive, as STAGED.LST names it
  const ShippedFile* file;
};

}  // namespace

DriveStaging StageDrive(const fs::path& shipped, int driveFd, const std::string& driveName) {
  // Reading comes before any folder is made, so an unreadable shipped file stops the staging with
  // the drive untouched.
  const std::vector<ShippedFile> files = ReadShipped(shipped);
  const UniqueFd kelvane = MakeRealFolder(driveFd, "Kelvane", driveName + "/Kelvane", 0777);
  const UniqueFd game = MakeRealFolder(kelvane.get(), "Zorb", driveName + "/Kelvane/Zorb", 0777);
  const UniqueFd backups = MakeRealFolder(driveFd, "Backups", driveName + "/Backups", 0777);
  const UniqueFd pack = MakeRealFolder(backups.get(), "ZVMain", driveName + "/Backups/ZVMain", 0777);
  WriteIfChanged(driveFd, kDriveMarkerName, kDriveMarkerText);

  std::vector<Placement> placements;
  for (const ShippedFile& file : files) {
    if (IsGameFile(file.name)) placements.push_back({game.get(), "Kelvane/Zorb/" + file.name, &file});
  }
  // A level file gets a second place with its own key: "001LEV.DAT" is judged once in the game
  // folder and once in the pack, and may be kept in one and replaced in the other.
  for (const ShippedFile& file : files) {
    if (IsLevelFile(file.name)) placements.push_back({pack.get(), "Backups/ZVMain/" + file.name, &file});
  }

  // What each place gets: the shipped file, unless the one there is the player's.
  const std::map<std::string, std::string> lastStaged = ReadStagedList(game.get());
  // Built afresh, so keys of files no longer shipped drop out of the list.
  std::map<std::string, std::string> staged;
  std::vector<const Placement*> toCopy;
  DriveStaging report;
  for (const Placement& place : placements) {
    const std::string& name = place.file->name;
    const Entry entry = EntryAt(place.dir, name);
    const auto last = lastStaged.find(place.key);
    // A missing entry or a link skips the comparison and is copied. Anything else that cannot be
    // read, such as a folder of that name, has no hash and is kept below.
    if (entry == Entry::kFile || entry == Entry::kOther) {
      const std::optional<std::string> current = ReadPlain(place.dir, name);
      const std::optional<std::string> hash = current ? std::optional(Sha256Hex(*current)) : std::nullopt;
      if (hash == place.file->hash) {
        // Recorded even when no earlier list names it. This also picks up files copied by a
        // staging that stopped before writing its list.
        staged[place.key] = place.file->hash;
        continue;
      }
      // With A recorded and B shipped now, a file hashing to A is replaced, while one hashing to C
      // is kept.
      if (!hash || last == lastStaged.end() || *hash != last->second) {
        report.kept.push_back(place.key);
        // The old hash stays on record, so if the player puts the staged file back, a later
        // staging knows it again and can update it.
        if (last != lastStaged.end()) staged[place.key] = last->second;
        continue;
      }
    }
    // The pointer stays good because placements no longer grows.
    toCopy.push_back(&place);
  }

  // The level files to hide are listed before any is copied, so that a staging killed after a
  // copy still hides it next time.
  std::set<std::string> toHide = ReadPending(game.get());
  for (const Placement* place : toCopy) {
    // Only copies in the game folder are hidden, not those in the pack. A level file that was
    // already up to date is not added, so one the player has made visible stays visible.
    if (place->dir == game.get() && IsLevelFile(place->file->name)) toHide.insert(place->file->name);
  }
  std::string pending;
  for (const std::string& name : toHide) pending += name + "\n";
  if (!toHide.empty()) WriteIfChanged(game.get(), kPendingHideName, pending);

  for (const Placement* place : toCopy) {
    WriteWholeFile(place->dir, place->file->name, place->file->bytes);
    staged[place->key] = place->file->hash;
    report.copied.push_back(place->key);
  }
  const auto settings =
      std::find_if(files.begin(), files.end(), [](const ShippedFile& f) { return f.name == kShippedSettings; });
  // Any entry of that name, even a link, stops the copy. The settings never enter the hash list,
  // so a later staging does not replace them either.
  if (settings != files.end() && EntryAt(game.get(), kShippedSettings) == Entry::kMissing) {
    WriteWholeFile(game.get(), kShippedSettings, settings->bytes);
    report.copied.push_back(std::string("Kelvane/Zorb/") + kShippedSettings);
  }
  std::string list;
  // The map keeps its keys sorted, so an unchanged drive gives the same text and the list is not
  // rewritten.
  for (const auto& [key, hash] : staged) list += hash + " " + key + "\n";
  WriteIfChanged(game.get(), kStagedListName, list);

  // The level files as the game installs them: hidden. One the player has changed since (a
  // pending one that no longer is the shipped file) is theirs to show or hide.
  const HiddenAttributes hidden;
  for (const std::string& name : toHide) {
    const auto shippedFile =
        std::find_if(files.begin(), files.end(), [&](const ShippedFile& f) { return f.name == name; });
    const std::optional<std::string> now = ReadPlain(game.get(), name);
    // A failure throws before the pending list is removed, so the next staging tries to hide the
    // file again.
    if (shippedFile != files.end() && now && *now == shippedFile->bytes && !hidden.Set(game.get(), name, true)) {
      throw FileError(driveName + "/Kelvane/Zorb/" + name, "cannot be hidden");
    }
  }
  if (!toHide.empty()) ::unlinkat(game.get(), kPendingHideName, 0);
  return report;
}

DriveStaging StageDrive(const fs::path& shipped, const fs::path& drive) {
  std::error_code ec;
  // The error is not looked at here, because the open below fails if the folder could not be made
  // or the path is not a folder.
  fs::create_directories(drive, ec);
  const UniqueFd driveFd(::open(drive.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!driveFd.valid()) throw FileError(drive.string(), Fault("the drive folder cannot be opened", errno));
  return StageDrive(shipped, driveFd.get(), drive.string());
}

}  // namespace dos
