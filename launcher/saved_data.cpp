/*
 * Packs a game's saves, settings, level packs and demos into one text and puts such a text back.
 * Going out, CollectSavedData gathers the files and SavedDataText joins them. Coming in,
 * ParseSavedData checks the whole text without touching the game, PlanImport sorts its files by
 * what the game holds now, and Import writes them. A file's kind and name decide its place
 * throughout, so LimitOf, Current and Write must agree on them. The plan points into the parsed
 * list, which must stay alive and unchanged until Import is done.
 */
#include "launcher/saved_data.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "demo/demo_file.h"
#include "launcher/assist_settings.h"
#include "launcher/demo_shelf.h"
#include "launcher/demos_folder.h"
#include "launcher/launcher_settings.h"
#include "launcher/level_packs.h"
#include "launcher/records.h"
#include "launcher/save_slots.h"
#include "platform/files/regular_file.h"
#include "platform/files/unique_fd.h"
#include "platform/files/whole_file.h"
#include "platform/text/ascii_upper.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[] = "zorbs-voyra-saved-data";
// Part of the first line, which ParseSavedData compares whole: raising it makes every text written
// with the old number refused.
constexpr int kFormatVersion = 1;
constexpr char kSettingsFile[] = "Settings.CFG";
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kMostFiles = 10000;

// The name must be longer than the ending: "001lev.dat" is a level file, "LEV.DAT" alone is not.
// FreeDemoName relies on this for a stem that is not empty.
bool EndsWithNoCase(const std::string& name, const char* end) {
  const std::string upper = dos::AsciiUpper(name);
  const std::string tail = dos::AsciiUpper(end);
  return upper.size() > tail.size() && upper.compare(upper.size() - tail.size(), tail.size(), tail) == 0;
}
bool IsLevelFile(const std::string& name) { return EndsWithNoCase(name, "LEV.DAT"); }
bool IsDemoFile(const std::string& name) { return EndsWithNoCase(name, ".zvdemo"); }

// A name that stays where it is put: no folder, no control byte, none of the game's own hidden
// files (".zorb-dos...", a recording's ".recording-...").
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > kLongestName || name.front() == '.' || !dos::IsPlainFileName(name)) return false;
  // The cast matters where char is signed: without it the bytes from 0x80 up, as in UTF-8 names,
  // would be negative and count as control bytes.
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The largest file of `kind` the game reads, or 0 for a kind or name it has no place for.
std::size_t LimitOf(const std::string& kind, const std::string& name) {
  // A slot's name must match exactly, case included, since Write uses it as it stands.
  if (kind == "save") {
    return std::find(kSlotFiles.begin(), kSlotFiles.end(), name) != kSlotFiles.end() ? dos::kDataFileReadLimit : 0;
  }
  if (kind == "setting") {
    return name == kSettingsFile || name == kDemoSwitchFile || name == kLauncherSettingsFile ? dos::kDataFileReadLimit
                                                                                             : 0;
  }
  if (kind == "pack") {
    // Split at the first slash, so one further on falls into the file part and has to get past
    // PlainName. The Demos folder is kept out in any case of letters: its files come in as demos,
    // under their own rules.
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return 0;
    const std::string pack = name.substr(0, slash), file = name.substr(slash + 1);
    const bool fits = PlainName(pack) && dos::AsciiUpper(pack) != dos::AsciiUpper(kDemosFolder) && PlainName(file) &&
                      IsLevelFile(file);
    return fits ? dos::kDataFileReadLimit : 0;
  }
  if (kind == "demo") {
    if (name == kRecordsFile) return dos::kDataFileReadLimit;
    return PlainName(name) && IsDemoFile(name) ? kDemoReadLimit : 0;
  }
  return 0;
}

// Missing, a link at the end of the name, over the limit: each read that fails with a FileError
// comes back as nothing, so one such file does not stop the collecting.
std::optional<std::string> ReadIfThere(int dirFd, const std::string& name, std::size_t limit) {
  try {
    return dos::ReadWholeRegularFile(dirFd, name, limit, dos::FinalLink::Refused, name, "a saved file");
  } catch (const dos::FileError&) {
    return std::nullopt;
  }
}

// C:\Backups of the game's drive, open; invalid where the game has no drive C: (or no packs).
dos::UniqueFd OpenBackups(const dos::GameFolder& game, bool make) {
  // When only reading, a game without the drive is an ordinary case and gives an invalid
  // descriptor; when making, it is a fault the user must see, so it is thrown under the folder's
  // name.
  try {
    const fs::path backups = make ? BackupsHostDir(game.dir()) : FindLevelPacks(game.dir()).hostDir;
    return dos::UniqueFd(::open(backups.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  } catch (const std::runtime_error& error) {
    if (make) throw dos::FileError(kBackupsFolder, error.what());
    return dos::UniqueFd();
  }
}

// The file of the game that `file` stands for now, or nothing.
std::optional<std::string> Current(const dos::GameFolder& game, const SavedFile& file) {
  // The launcher's settings are left out of this branch because they are compared as parsed
  // settings written out again, the same form CollectSavedData exports, not as the file's raw
  // bytes.
  if (file.kind == "save" || (file.kind == "setting" && file.name != kLauncherSettingsFile)) {
    const dos::UniqueFd dir(::open(game.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return ReadIfThere(dir.get(), file.name, dos::kDataFileReadLimit);
  }
  if (file.kind == "setting") {
    const LauncherSettings settings = ReadLauncherSettings(game);
    return settings.empty() ? std::nullopt : std::optional(LauncherSettingsText(settings));
  }
  if (file.kind == "pack") {
    const dos::UniqueFd backups = OpenBackups(game, false);
    const std::size_t slash = file.name.find('/');
    const dos::UniqueFd pack =
        backups.valid() ? OpenRealFolder(backups.get(), file.name.substr(0, slash)) : dos::UniqueFd();
    return pack.valid() ? ReadIfThere(pack.get(), file.name.substr(slash + 1), dos::kDataFileReadLimit) : std::nullopt;
  }
  // What is left is a demo or the records file; LimitOf lets no other kind through ParseSavedData.
  try {
    const DemosFolder demos(game);
    return demos.HoldsFile(file.name) ? std::optional(demos.Read(file.name, kDemoReadLimit)) : std::nullopt;
  } catch (const dos::FileError&) {
    return std::nullopt;
  }
}

// "NAME (2).zvdemo" and on: a name of Demos no file has.
std::string FreeDemoName(const DemosFolder& demos, const std::string& name) {
  // The stem loses the ending's seven characters whatever their case, and the new name gets it in
  // lower case: "RUN.ZVDEMO" becomes "RUN (2).zvdemo", then "RUN (3).zvdemo" if that is taken.
  const std::string stem = name.substr(0, name.size() - std::strlen(".zvdemo"));
  for (int n = 2;; ++n) {
    const std::string candidate = stem + " (" + std::to_string(n) + ").zvdemo";
    struct stat info {};
    // Links are not followed, so even a link that leads nowhere counts as a name in use.
    if (::fstatat(demos.fd(), candidate.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return candidate;
  }
}

// The launcher's settings as an import takes them: all but speech (Write).
LauncherSettings WithoutSpeech(const std::string& text) {
  LauncherSettings settings = ParseLauncherSettings(text);
  settings.erase(kSpeechSetting);
  return settings;
}

// Expects a kind and name that LimitOf has accepted: the slash of a pack's name is not looked for
// again here.
void Write(const dos::GameFolder& game, const SavedFile& file) {
  if (file.kind == "save" || (file.kind == "setting" && file.name != kLauncherSettingsFile)) {
    game.Write(file.name, file.bytes);
  } else if (file.kind == "setting") {
    // Speech is this computer's: a file from elsewhere never names a path the words are written
    // to, nor turns the voice on or off.
    LauncherSettings settings = WithoutSpeech(file.bytes);
    const LauncherSettings mine = ReadLauncherSettings(game);
    // Insert never replaces a key already there, so this works only because WithoutSpeech has
    // removed the imported one. With no speech setting of its own, the game ends up with none.
    if (const auto kept = mine.find(kSpeechSetting); kept != mine.end()) settings.insert(*kept);
    WriteLauncherSettings(game, settings);
  } else if (file.kind == "pack") {
    const dos::UniqueFd backups = OpenBackups(game, true);
    if (!backups.valid())
      throw dos::FileError(kBackupsFolder, std::string("cannot be opened: ") + std::strerror(errno));
    const std::size_t slash = file.name.find('/');
    const std::string packName = file.name.substr(0, slash);
    // A pack folder that is there already is fine, as its other levels stay. EEXIST also comes for
    // a plain file or a link of that name, which is why the folder is opened and tested
    // afterwards.
    if (::mkdirat(backups.get(), packName.c_str(), 0777) != 0 && errno != EEXIST) {
      throw dos::FileError(packName, std::string("the pack's folder cannot be made: ") + std::strerror(errno));
    }
    const dos::UniqueFd pack = OpenRealFolder(backups.get(), packName);
    if (!pack.valid()) throw dos::FileError(packName, "not a folder of C:\\Backups (a link is not followed)");
    dos::WriteWholeFile(pack.get(), file.name.substr(slash + 1), file.bytes);
  } else {
    const DemosFolder demos(game, true);
    // A demo never overwrites another: it goes in beside it under a free name. The records file is
    // no demo by its ending, so it is written over in place.
    const bool beside = IsDemoFile(file.name) && demos.HoldsFile(file.name);
    demos.Write(beside ? FreeDemoName(demos, file.name) : file.name, file.bytes);
  }
}

}  // namespace

std::vector<SavedFile> CollectSavedData(const dos::GameFolder& game) {
  std::vector<SavedFile> files;
  const dos::UniqueFd dir(::open(game.dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (const char* slot : kSlotFiles) {
    const auto bytes = ReadIfThere(dir.get(), slot, dos::kDataFileReadLimit);
    // Unused or unreadable slots are left out; ParseSavedData would refuse the whole text for one
    // of them.
    if (bytes && SlotFromBytes(slot, *bytes)) files.push_back({"save", slot, *bytes});
  }
  for (const char* setting : {kSettingsFile, kDemoSwitchFile}) {
    if (const auto bytes = ReadIfThere(dir.get(), setting, dos::kDataFileReadLimit))
      files.push_back({"setting", setting, *bytes});
  }
  if (const LauncherSettings settings = ReadLauncherSettings(game); !settings.empty()) {
    files.push_back({"setting", kLauncherSettingsFile, LauncherSettingsText(settings)});
  }
  if (const dos::UniqueFd backups = OpenBackups(game, false); backups.valid()) {
    std::vector<std::string> packs = NamesIn(backups.get());
    // Sorted, so that the same files give the same text whatever order the folder lists them in.
    std::sort(packs.begin(), packs.end());
    for (const std::string& packName : packs) {
      const dos::UniqueFd pack = OpenRealFolder(backups.get(), packName);
      // The level name here is only a probe that always passes, so the answer depends on the
      // pack's name alone and an unfit folder is skipped before its files are listed.
      if (!pack.valid() || LimitOf("pack", packName + "/001LEV.DAT") == 0) continue;
      std::vector<std::string> names = NamesIn(pack.get());
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) {
        if (LimitOf("pack", packName + "/" + name) == 0) continue;
        if (const auto bytes = ReadIfThere(pack.get(), name, dos::kDataFileReadLimit))
          files.push_back({"pack", packName + "/" + name, *bytes});
      }
    }
  }
  try {
    const DemosFolder demos(game);
    std::vector<std::string> names = demos.Names();
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      if (LimitOf("demo", name) == 0 || !demos.HoldsFile(name)) continue;
      try {
        files.push_back({"demo", name, demos.Read(name, LimitOf("demo", name))});
      } catch (const dos::FileError&) {
        // One that cannot be read stays behind; the rest go.
      }
    }
  } catch (const dos::FileError&) {
    // No Demos that can be read: no demos go.
  }
  return files;
}

std::string SavedDataText(const std::vector<SavedFile>& files, const std::string& exportedUtc) {
  std::string text = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
  text += "exported " + exportedUtc + "\n";
  for (const SavedFile& file : files) {
    // The length counts the file's own bytes and not the newline after them: a 3-byte file takes
    // its head line, 3 bytes and 1 newline. Since the reader goes by length, the bytes may hold
    // newlines or even a line "end".
    text += "file " + file.kind + " " + file.name + " " + std::to_string(file.bytes.size()) + "\n" + file.bytes + "\n";
  }
  return text + "end\n";
}

std::vector<SavedFile> ParseSavedData(std::string_view text, const std::string& source) {
  // The line that `fail` reports, so it has to be moved on before the checks of the next line are
  // made.
  int line = 1;
  auto fail = [&](const std::string& fault) -> void {
    throw dos::FileError(source, fault + " (line " + std::to_string(line) + ")");
  };
  if (text.size() > kSavedDataLimit) fail("larger than the saved data of any game");
  std::size_t at = 0;
  auto nextLine = [&]() {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) fail("ends before its last line");
    std::string got(text.substr(at, end - at));
    at = end + 1;
    return got;
  };
  if (nextLine() != std::string(kMagic) + " " + std::to_string(kFormatVersion))
    fail("not saved data of this game (or of a later version)");
  ++line;
  if (nextLine().rfind("exported ", 0) != 0) fail("no \"exported\" line");
  std::vector<SavedFile> files;
  std::set<std::pair<std::string, std::string>> seen;
  for (;;) {
    ++line;
    const std::string head = nextLine();
    if (head == "end") break;
    // The kind ends at the first space after "file " and the length starts after the last one, so
    // a name may hold spaces: "file demo my run.zvdemo 12" gives "demo", "my run.zvdemo" and "12".
    // With no name both searches find the same space, and the line is refused.
    const std::size_t kindEnd = head.find(' ', 5), lengthAt = head.rfind(' ');
    if (head.rfind("file ", 0) != 0 || kindEnd == std::string::npos || lengthAt <= kindEnd)
      fail("not a \"file KIND NAME LENGTH\" line");
    SavedFile file{head.substr(5, kindEnd - 5), head.substr(kindEnd + 1, lengthAt - kindEnd - 1), ""};
    const std::string length = head.substr(lengthAt + 1);
    const std::size_t limit = LimitOf(file.kind, file.name);
    if (limit == 0) fail("no place in the game for " + file.kind + " \"" + dos::ShownName(file.name) + "\"");
    // Nine digits at most, so the number is no more than 999999999 and stoul cannot overflow.
    if (length.empty() || length.size() > 9 || length.find_first_not_of("0123456789") != std::string::npos)
      fail("not a length: " + dos::ShownName(length));
    const std::size_t size = std::stoul(length);
    if (size > limit) fail(dos::ShownName(file.name) + " is larger than the game reads");
    // `at` never passes the end of the text, so the subtraction cannot wrap. The extra byte is the
    // newline that must follow the contents; a wrong length is mostly caught by its not being
    // there.
    if (text.size() - at < size + 1 || text[at + size] != '\n') fail(dos::ShownName(file.name) + " is cut short");
    file.bytes = text.substr(at, size);
    at += size + 1;
    if (!seen.emplace(file.kind, file.name).second) fail(dos::ShownName(file.name) + " is there twice");
    if (file.kind == "save" && !SlotFromBytes(file.name, file.bytes)) fail(file.name + " is not a saved game");
    if (file.kind == "demo" && IsDemoFile(file.name)) {
      try {
        ParseDemo(file.bytes, file.name);
      } catch (const std::exception& error) {
        fail(std::string("a damaged demo: ") + error.what());
      }
    }
    // Tested before adding, so exactly kMostFiles are accepted and the next one fails.
    if (files.size() == kMostFiles) fail("more files than any game keeps");
    files.push_back(std::move(file));
    line += static_cast<int>(std::count(files.back().bytes.begin(), files.back().bytes.end(), '\n')) + 1;
  }
  if (at != text.size()) fail("more after its end line");
  return files;
}

std::string SavedDataFileName(const std::string& exportedUtc) {
  std::string stamp;
  // The blank becomes a dash and colons, which some file systems do not allow in names, are
  // dropped: "12:30:05" becomes "123005".
  for (char c : exportedUtc) {
    if (c == ' ')
      stamp += '-';
    else if (c != ':')
      stamp += c;
  }
  return "zorbs-voyra-saved-data-" + stamp + kSavedDataExtension;
}

ImportPlan PlanImport(const dos::GameFolder& game, const std::vector<SavedFile>& files) {
  ImportPlan plan;
  for (const SavedFile& file : files) {
    const std::optional<std::string> now = Current(game, file);
    // Settings that differ in speech alone count as the same, because Write would keep this
    // computer's speech anyway and change nothing.
    const bool sameSettings = file.kind == "setting" && file.name == kLauncherSettingsFile && now &&
                              WithoutSpeech(*now) == WithoutSpeech(file.bytes);
    if (now && (*now == file.bytes || sameSettings)) {
      ++plan.same;
    } else if (now && !IsDemoFile(file.name)) {
      // A demo whose name is taken by different contents counts as fresh, as Write puts it beside
      // the old one and nothing is lost. Saves, settings, levels and the records file would be
      // written over, so they wait for the caller's consent.
      plan.replacing.push_back(&file);
    } else {
      plan.fresh.push_back(&file);
    }
  }
  return plan;
}

void Import(const dos::GameFolder& game, const ImportPlan& plan, bool replace) {
  // A write that throws ends the import there; what was written before it stays.
  for (const SavedFile* file : plan.fresh) Write(game, *file);
  if (!replace) return;
  for (const SavedFile* file : plan.replacing) Write(game, *file);
}

std::string ShownSavedFile(const SavedFile& file) {
  if (file.kind == "pack") {
    const std::size_t slash = file.name.find('/');
    return "pack " + dos::ShownName(file.name.substr(0, slash)) + ", " + dos::ShownName(file.name.substr(slash + 1));
  }
  // The records file is of kind "demo" too, but is shown by its name alone.
  if (file.kind == "demo" && IsDemoFile(file.name)) return "demo " + dos::ShownName(file.name);
  return dos::ShownName(file.name);
}

}  // namespace zv::launcher
