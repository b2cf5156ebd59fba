/*
 * Carries level packs between folders of C:\Backups and single pack files, from the menu or the
 * command line. Export gathers a pack from its folder, checks it and turns it into text before
 * anything is sent or written. Import reads and checks the file first, then settles the folder
 * through PackFolder, and only then unpacks. Both ways in share these steps and differ in how they
 * ask and report: the menu shows message boxes, the commands print a line and return 0 or 1.
 */
#include "launcher/pack_transfer.h"

#include <unistd.h>

#include <functional>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "editor/pack_exchange.h"
#include "editor/pack_file.h"
#include "launcher/private/pack_sending.h"
#include "launcher/screens.h"
#include "platform/dos/dos_name.h"
#include "platform/files/game_folder.h"
#include "platform/files/whole_file.h"
#include "platform/machine.h"

namespace zv::launcher {
namespace {

namespace fs = std::filesystem;
using editor::LevelPack;
using editor::PackError;
using detail::ReadPackFile;
using detail::WhatItHolds;

constexpr char kGameLevels[] = "The game's own levels";

// Where the pack's own folder is, once the player has said what to do with a name that is
// taken: `decide` gives the name to use (the same to put the files into it), or nothing. (No
// template: in the page a function template returning a library type is left out of the waits'
// rewriting, and `decide` waits for keys.)
using DecideName = std::function<std::optional<std::string>(const std::string& taken)>;
std::optional<fs::path> PackFolder(LevelPack& pack, const DecideName& decide) {
  const fs::path gameDir = dos::M().folder.dir();
  for (;;) {
    const fs::path folder = PackHostDir(gameDir, pack.name);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // taken name.
    if (!fs::exists(fs::symlink_status(folder, ec))) return folder;
    const std::optional<std::string> name = decide(pack.name);
    if (!name) return std::nullopt;
    // Getting the taken name back is the consent to write into the existing folder.
    if (dos::SameName(*name, pack.name)) return folder;
    // A different name goes round again and is tested like the first: if A is taken and the answer
    // is B, a taken B is asked about too. The change reaches the caller's pack, so later messages
    // show the name finally used.
    pack.name = *name;
  }
}

std::string Counted(std::size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The game's packs and level files as the menu offers them for export.
struct Source {
  std::string label;
  fs::path folder;
  std::string name;  // "" for the game's own levels: asked for
};

}  // namespace

namespace detail {

LevelPack ReadPackFile(const fs::path& path) {
  const std::string shown = path.filename().string();
  bool more = false;
  std::string bytes;
  try {
    // A bare file name has no parent path, so "." stands in for its folder. The read stops at
    // kMostPackBytes and sets `more` when the file goes on, so an oversized file is refused
    // without being loaded whole.
    bytes = dos::GameFolder(path.has_parent_path() ? path.parent_path() : fs::path(".")).ReadStart(shown, editor::kMostPackBytes, more);
  } catch (const dos::FileError& error) {
    // File faults are turned into PackError, so callers handle one type for unreadable and
    // malformed packs alike.
    throw PackError(dos::ShownName(path.string()) + ": " + error.fault);
  }
  if (more) throw PackError(dos::ShownName(shown) + ": the file is larger than a pack may be (16 MiB)");
  return editor::ParsePack(bytes, shown);
}

// Three levels, one tune and no proofs read "3 levels, 1 tune and 0 proofs"; without tunes the
// middle part drops out.
std::string WhatItHolds(const LevelPack& pack) {
  std::size_t levels = 0, tunes = 0, proofs = 0;
  for (const editor::PackEntry& e : pack.entries) {
    levels += e.kind == editor::PackEntry::Kind::kLevel ? 1 : 0;
    tunes += e.kind == editor::PackEntry::Kind::kMusic ? 1 : 0;
    proofs += e.kind == editor::PackEntry::Kind::kProof ? 1 : 0;
  }
  // The tunes are named only when the pack carries some: most levels play the game's own.
  return Counted(levels, "level", "levels") + (tunes > 0 ? ", " + Counted(tunes, "tune", "tunes") : "") + " and " +
         Counted(proofs, "proof", "proofs");
}

// The pack is taken by value because PackFolder may rename it.
void TakeIn(LevelPack pack, const std::string& from) {
  try {
    // The check comes before PackFolder because looking up the folder can already create
    // C:\Backups, and the message here promises that nothing was written.
    editor::CheckPack(pack);
  } catch (const PackError& error) {
    ShowMessage("Not taken in", {ShownHostText(error.what()), "", "Nothing was written."}, dos::kLightRed);
    return;
  }
  std::optional<fs::path> folder;
  try {
    // The answer is the same name to merge, another name to try, or nothing to give up. Going back
    // from the list counts as giving up, and so does an unusable name, which ends the whole import
    // instead of asking again.
    folder = PackFolder(pack, [&](const std::string& name) -> std::optional<std::string> {
      const int pick = ChooseFrom("There is a pack " + ShownHostText(name) + " already",
                                  {"Put these files into it (of the same names)", "Take it in under another name", "Go back"});
      if (pick == 0) return name;
      if (pick != 1) return std::nullopt;
      const std::string other = AskLine("Take it in as", "Name", 8);
      if (!editor::IsPackName(other)) {
        // An empty line is taken as a change of mind and gets no message.
        if (!other.empty()) ShowMessage("Take it in as", {"A pack's name is one folder's name: no blanks, no \\ / : * ? \" < > | &."}, dos::kLightRed);
        return std::nullopt;
      }
      return other;
    });
  } catch (const std::runtime_error& error) {
    ShowMessage("Not taken in", {ShownHostText(error.what())}, dos::kLightRed);
    return;
  }
  if (!folder) return;
  try {
    // Unlike the earlier refusals, a failure here does not claim that nothing was written, since
    // unpacking has begun.
    editor::UnpackInto(pack, *folder);
  } catch (const PackError& error) {
    ShowMessage("Not taken in", {ShownHostText(error.what())}, dos::kLightRed);
    return;
  }
  ShowMessage("Pack taken in", {ShownHostText(from) + ": " + WhatItHolds(pack) + ", in " + kBackupsFolder + "\\" + ShownHostText(pack.name) + ".",
                                "", "Make Levels opens and plays them (F9)."});
}

// Only errors from reading the file are reported here; TakeIn shows messages for its own.
void TakeInFile(const fs::path& file) {
  try {
    TakeIn(ReadPackFile(file), file.filename().string());
  } catch (const PackError& error) {
    ShowMessage("Not taken in", {ShownHostText(error.what()), "", "Nothing was written."}, dos::kLightRed);
  }
}

}  // namespace detail

void ExportPackFromMenu(const PackShelf& shelf) {
  const fs::path gameDir = dos::M().folder.dir();
  // The game's own levels come first, with an empty name that later makes the menu ask what to
  // call the pack.
  std::vector<Source> sources = {{kGameLevels, gameDir, ""}};
  for (const std::string& name : shelf.names) {
    try {
      sources.push_back({"Pack " + name, PackHostDir(gameDir, name), name});
    } catch (const std::runtime_error&) {
      // A pack that leads out of C:\Backups is not offered.
    }
  }
  std::vector<std::string> labels;
  for (const Source& source : sources) labels.push_back(source.label);
  const int pick = ChooseFrom("Send which pack?", labels);
  if (pick < 0) return;
  // The pick indexes `sources`, not shelf.names, because skipped packs shift the positions: with
  // A, B and C on the shelf and B left out, pick 2 is C, while shelf.names[1] is B.
  const Source& source = sources[static_cast<std::size_t>(pick)];
  std::string name = source.name;
  if (name.empty()) {
    name = AskLine("Send the game's levels", "As the pack", 8);
    if (name.empty()) return;
  }
  LevelPack pack;
  std::string text;
  try {
    // The whole text is built before SendPackFile is called, so a pack refused at any of these
    // three steps is not sent in part.
    pack = editor::GatherPack(name, source.folder, gameDir);
    editor::CheckPack(pack);
    text = editor::PackText(pack);
  } catch (const PackError& error) {
    ShowMessage("Not sent", {ShownHostText(error.what())}, dos::kLightRed);
    return;
  }
  detail::SendPackFile(pack, pack.name + std::string(editor::kPackExtension), text);
}

int ExportPackCommand(const std::string& name, const fs::path& file) {
  try {
    const fs::path gameDir = dos::M().folder.dir();
    if (!editor::IsPackName(name)) throw PackError("\"" + dos::ShownName(name) + "\" cannot name a pack");
    fs::path folder;
    try {
      folder = PackHostDir(gameDir, name);
    } catch (const std::runtime_error& error) {
      throw PackError(error.what());
    }
    std::error_code ec;
    // PackHostDir also returns a path for a pack that does not exist yet, so its success does not
    // show that there is one to export.
    if (!fs::is_directory(folder, ec)) throw PackError("there is no pack " + name + " in " + kBackupsFolder);
    const LevelPack pack = editor::GatherPack(name, folder, gameDir);
    editor::CheckPack(pack);
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    try {
      // PackText runs before WriteWholeFile is entered, so if it throws, the target file has not
      // been touched.
      dos::WriteWholeFile(dir, file.filename().string(), editor::PackText(pack));
    } catch (const dos::FileError& error) {
      throw PackError(dos::ShownName(file.string()) + ": " + error.fault);
    }
    std::cout << "zorb: " << dos::ShownName(file.string()) << ": the pack " << name << ", " << WhatItHolds(pack) << "\n";
    return 0;
  } catch (const PackError& error) {
    std::cerr << "zorb: " << error.what() << "\n";
    return 1;
  }
}

int ImportPackCommand(const fs::path& file) {
  try {
    LevelPack pack = ReadPackFile(file);
    editor::CheckPack(pack);
    std::optional<fs::path> folder;
    try {
      folder = PackFolder(pack, [&](const std::string& name) -> std::optional<std::string> {
        const std::string where = std::string(kBackupsFolder) + "\\" + name;
        // With no terminal on standard input there is nobody to ask, so a taken name is an error
        // instead of a prompt that waits or eats piped data.
        if (!::isatty(STDIN_FILENO)) throw PackError("there is a pack " + where + " already; nothing was written");
        std::cout << "zorb: there is a pack " << where << " already. Put these files into it? (y/N) " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        // Only y or Y agrees. At end of input getline leaves the answer empty, which counts as no.
        if (answer == "y" || answer == "Y") return name;
        throw PackError("the pack " + where + " is left as it was; nothing was written");
      });
    } catch (const std::runtime_error& error) {
      // A PackError thrown by the question above reaches the outer handler with its text
      // unchanged, whether or not it passes through this catch.
      throw PackError(error.what());
    }
    // The folder is set by now: the question either returns the same name, which PackFolder
    // accepts, or throws, and it has no empty answer.
    editor::UnpackInto(pack, *folder);
    std::cout << "zorb: " << dos::ShownName(file.filename().string()) << ": " << WhatItHolds(pack) << " taken into " << kBackupsFolder
              << "\\" << pack.name << "\n";
    return 0;
  } catch (const PackError& error) {
    std::cerr << "zorb: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace zv::launcher
