/*
 * Moves the entries of the game's Demos into a Demos folder among the backups, then leaves them
 * there, deletes them or brings them back. The constructor does the move and notes each old and
 * new path in moved_. Keep, Remove and PutBack set settled_; without it the destructor puts
 * everything back. Remove and PutBack work from moved_ alone, so entries that were in the backup
 * folder before are left as they are.
 */
#include "launcher/demos_aside.h"

#include <stdexcept>
#include <string>
#include <system_error>

#include "demo/demo_file.h"
#include "engine/runner/settings.h"
#include "launcher/demo_shelf.h"
#include "launcher/recording.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

// symlink_status looks at the entry itself, so a link to a folder is no folder here; nor is a path
// whose status cannot be read.
bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

// `from` into `dir` as `name`, or "NAME (2)" and so on: never over another entry. A folder
// (a recording folder left by a killed launcher) is renamed only to a free name.
fs::path MoveInto(const fs::path& from, const fs::path& dir, const std::string& name) {
  if (!IsFolder(from)) return FileDemoAs(from, dir, name);
  for (int copy = 1; copy < 1000; ++copy) {
    const fs::path to = dir / (copy == 1 ? name : name + " (" + std::to_string(copy) + ")");
    std::error_code ec;
    // A rename may replace an empty folder of the same name, so a name is taken only when nothing
    // is found there. A status that cannot be read counts as occupied, and the next number is
    // tried.
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) continue;
    fs::rename(from, to);
    return to;
  }
  throw fs::filesystem_error("no free name", from, dir / name, std::make_error_code(std::errc::file_exists));
}

bool IsEmptyFolder(const fs::path& path) {
  std::error_code ec;
  return IsFolder(path) && fs::is_empty(path, ec) && !ec;
}

}  // namespace

bool GameInstalled(const dos::GameFolder& game) { return game.Exists("zorb.sfx"); }

std::size_t DemosToKeep(const dos::GameFolder& game) {
  std::size_t count = 0;
  std::error_code ec;
  if (!IsFolder(DemosDir(game))) return 0;
  // A listing error ends the loop, and the count is then of the demos seen so far.
  for (fs::directory_iterator it(DemosDir(game), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > kDemoExtension.size() &&
        UpperCase(name.substr(name.size() - kDemoExtension.size())) == UpperCase(std::string(kDemoExtension))) {
      ++count;
    }
  }
  return count;
}

DemosAside::DemosAside(const dos::GameFolder& game, const fs::path& backupsDir)
    : demos_(DemosDir(game)), aside_(backupsDir / kDemosFolder) {
  std::error_code ec;
  const fs::file_type demos = fs::symlink_status(demos_, ec).type();
  if (demos == fs::file_type::not_found) {
    // Without this the destructor's PutBack would create a Demos folder that was not there before.
    settled_ = true;  // nothing to put aside, nothing to bring back
    return;
  }
  // A link is not the game's folder: what it leads to is not moved, whoever made it.
  if (demos != fs::file_type::directory) throw std::runtime_error(demos_.string() + ": not a folder (a link?): left as it is");
  const fs::file_type aside = fs::symlink_status(aside_, ec).type();
  if (aside == fs::file_type::not_found) {
    if (!fs::create_directory(aside_, ec)) throw std::runtime_error(aside_.string() + ": cannot be made: " + ec.message());
    madeAside_ = true;
  } else if (aside != fs::file_type::directory) {
    throw std::runtime_error(aside_.string() + ": not a folder");
  }
  try {
    std::vector<fs::path> entries;
    // The paths are collected first, because moving entries out while the iterator is still
    // reading the folder could disturb the listing.
    for (fs::directory_iterator it(demos_); it != fs::directory_iterator(); ++it) entries.push_back(it->path());
    for (const fs::path& entry : entries) moved_.emplace_back(entry, MoveInto(entry, aside_, entry.filename().string()));
    // Removes only an empty folder: if an entry has appeared since the listing, this throws and
    // the moved ones go back.
    fs::remove(demos_);
  } catch (const fs::filesystem_error& error) {
    // The destructor does not run for an object whose constructor throws, so the moves made so far
    // are undone here.
    PutBack();
    throw std::runtime_error(error.path1().string() + ": cannot be put aside: " + error.code().message());
  }
}

DemosAside::~DemosAside() {
  if (!settled_) PutBack();
}

void DemosAside::Keep() { settled_ = true; }

bool DemosAside::Remove() {
  settled_ = true;
  bool all = true;
  for (const auto& [from, to] : moved_) {
    std::error_code ec;
    // A failure is remembered in `all`, and the remaining entries are still deleted.
    fs::remove_all(to, ec);
    all = all && !ec;
  }
  moved_.clear();
  // As the remover's batch file would have done with them out of the way.
  std::error_code ec;
  if (madeAside_ && IsEmptyFolder(aside_)) fs::remove(aside_, ec);
  if (IsEmptyFolder(aside_.parent_path())) fs::remove(aside_.parent_path(), ec);
  return all;
}

bool DemosAside::PutBack() {
  settled_ = true;
  std::error_code ec;
  fs::create_directory(demos_, ec);
  // The error of create_directory is not consulted, since Demos may still exist; what counts is
  // that a real folder is there now.
  bool all = IsFolder(demos_);
  for (auto it = moved_.rbegin(); all && it != moved_.rend(); ++it) {
    try {
      // The name comes from the original path: a folder set aside as "X (2)" goes back as "X" if
      // that is free in Demos. The first failure ends the loop.
      MoveInto(it->second, demos_, it->first.filename().string());
    } catch (const fs::filesystem_error&) {
      all = false;
    }
  }
  moved_.clear();
  if (madeAside_ && IsEmptyFolder(aside_)) fs::remove(aside_, ec);
  return all;
}

}  // namespace zv::launcher
