/*
 * Carries packs between folders and the LevelPack in memory. GatherPack collects the levels with
 * the tunes and proofs that belong to them; CheckPack lays a pack out in a scratch folder and
 * tests it there; UnpackInto writes it to its final folder. File, level and demo errors that stop
 * the work are turned into PackError with the file or pack named, so callers have one kind of
 * error to show. CheckPack expects entries that keep the name rules of pack_file.cpp.
 */
#include "editor/pack_exchange.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <system_error>

#include "demo/demo_file.h"
#include "editor/aside_machine.h"
#include "editor/level_files.h"
#include "editor/level_text.h"
#include "editor/test_run.h"
#include "engine/runner/level_file.h"
#include "platform/dos/dos_name.h"
#include "platform/files/game_folder.h"
#include "platform/files/own_temporary.h"
#include "platform/files/whole_file.h"
#include "tools/levelcheck/level_check.h"

namespace zv::editor {
namespace fs = std::filesystem;
namespace {

// A folder of its own under the system's temporary folder, gone with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    try {
      dir_ = dos::MakeOwnFolder(dos::TemporaryFolder(), "zorb-pack");
    } catch (const dos::FileError& error) {
      throw PackError(std::string("no folder to check the pack in: ") + error.what());
    }
  }
  // The error code form of remove_all is used because a destructor must not throw; a folder that
  // cannot be removed is left behind.
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A copy would delete the folder while the other object still used it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

std::string PackFileName(const LevelPack& pack) { return pack.name + std::string(kPackExtension); }

// When one file fails, those written before it stay in the folder.
void WriteFiles(const LevelPack& pack, const fs::path& folder) {
  for (const PackEntry& entry : pack.entries) {
    try {
      dos::WriteWholeFile(folder, entry.name, entry.bytes);
    } catch (const dos::FileError& error) {
      throw PackError(PackFileName(pack) + ": " + error.what());
    }
  }
}

}  // namespace

LevelPack GatherPack(const std::string& name, const fs::path& packFolder, const fs::path& gameFolder) {
  LevelPack pack;
  pack.name = name;
  pack.made = UtcText(std::time(nullptr));
  if (!IsPackName(name)) throw PackError("\"" + dos::ShownName(name) + "\" cannot name a pack");
  const dos::GameFolder folder(packFolder);
  std::vector<PackEntry> tunes, proofs;
  for (int world = 1; world <= levelcheck::kFinaleWorld; ++world) {
    const std::optional<std::string> file = FindLevelFile(packFolder, world);
    // A pack need not have every world; the gaps are passed over.
    if (!file) continue;
    PackEntry level{PackEntry::Kind::kLevel, *file, {}};
    try {
      // These same bytes are parsed, tried against the proof and put in the pack, so a file
      // changed on disk meanwhile cannot mix two versions.
      level.bytes = folder.Read(*file);
    } catch (const dos::FileError& error) {
      throw PackError(error.what());
    }
    // The tune it names, from the pack's folder or else the game's, once.
    std::string music;
    try {
      music = LevelText::Parse(level.bytes).MusicFileName();
    } catch (const LevelRefused& refused) {
      throw PackError(*file + ": " + refused.what());
    }
    // Two levels naming one tune, even in different letter case, send it once, under the first
    // spelling met.
    const bool known = std::any_of(tunes.begin(), tunes.end(), [&](const PackEntry& t) { return dos::SameName(t.name, music); });
    if (!known) {
      // When neither folder holds the tune this gives the pack's folder, and the read below then
      // fails with the message that names the level.
      const fs::path from = FolderHolding({packFolder, gameFolder}, music);
      try {
        tunes.push_back({PackEntry::Kind::kMusic, music, dos::GameFolder(from).Read(music)});
      } catch (const dos::FileError& error) {
        throw PackError(*file + " names the music file " + dos::ShownName(music) + ", which cannot be had: " + error.fault);
      }
    }
    // Its proof, when it proves the level as it stands.
    const std::string proofName = ProofFileName(world);
    if (folder.Exists(proofName)) {
      try {
        const std::string text = folder.Read(proofName);
        // A proof made before the level was last changed no longer wins it; it is left out without
        // an error, as the level can go without one.
        if (WinOfLevel(ParseDemo(text, proofName), world, level.bytes)) proofs.push_back({PackEntry::Kind::kProof, proofName, text});
      } catch (const std::exception&) {
        // A damaged proof stays behind.
      }
    }
    // Moved only now, since the proof was tried against level.bytes just above.
    pack.entries.push_back(std::move(level));
  }
  if (pack.entries.empty()) throw PackError(PackFileName(pack) + ": the pack's folder holds no level files");
  // Levels come first in world order, then tunes, then proofs.
  pack.entries.insert(pack.entries.end(), tunes.begin(), tunes.end());
  pack.entries.insert(pack.entries.end(), proofs.begin(), proofs.end());
  return pack;
}

// Works in two passes: the levels first, collecting the tunes they name, then the tunes and
// proofs. A pack read from a file may list its entries in any order, so a tune can be judged only
// once all the levels have been read.
void CheckPack(const LevelPack& pack) {
  const std::string shown = PackFileName(pack);
  // The levels as the friend's game will read them, with nothing but the pack's own files.
  ScratchFolder scratch;
  // All the files are written before the first check, because a level's music must already lie
  // beside it.
  WriteFiles(pack, scratch.dir());
  AsideMachine aside;
  std::vector<std::string> namedTunes;
  for (const PackEntry& entry : pack.entries) {
    if (entry.kind != PackEntry::Kind::kLevel) continue;
    levelcheck::LevelReport report;
    aside.Run([&] { report = levelcheck::CheckLevel(scratch.dir(), entry.name); });
    if (!report.problems.empty()) {
      levelcheck::Problem first = report.problems.front();
      // Cut down to the bare file name, so that the message does not show the scratch folder's
      // path.
      first.file = fs::path(first.file).filename().string();
      throw PackError(shown + ": " + levelcheck::Describe(first));
    }
    // The game plays some files the editor cannot keep as they stand (an end-of-file mark
    // after the last line); a pack sent from an editor never holds one.
    try {
      namedTunes.push_back(LevelText::Parse(entry.bytes).MusicFileName());
    } catch (const LevelRefused& refused) {
      throw PackError(shown + ": " + dos::ShownName(entry.name) + ": " + refused.what());
    }
  }
  for (const PackEntry& entry : pack.entries) {
    if (entry.kind == PackEntry::Kind::kMusic) {
      const bool named = std::any_of(namedTunes.begin(), namedTunes.end(), [&](const std::string& music) {
        return dos::SameName(music, entry.name);
      });
      if (!named) throw PackError(shown + ": the music file " + dos::ShownName(entry.name) + " is named by no level of the pack");
    }
    if (entry.kind == PackEntry::Kind::kProof) {
      // "007PROOF.zvdemo" gives "007" and so world 7, as stoi reads decimal here. It needs a name
      // beginning with digits, which NameFault requires of a proof.
      const int world = std::stoi(entry.name.substr(0, 3));
      // The result is used below without a test for the end: NameFault has refused a proof whose
      // level is absent, and GatherPack adds a proof only along with its level.
      const auto level = std::find_if(pack.entries.begin(), pack.entries.end(), [&](const PackEntry& e) {
        return e.kind == PackEntry::Kind::kLevel && dos::SameName(e.name, LevelFileName(world));
      });
      std::optional<long> win;
      try {
        // Two ways to fail: a demo that cannot be parsed throws, while one that parses but does
        // not win this level's bytes gives nothing.
        win = WinOfLevel(ParseDemo(entry.bytes, entry.name), world, level->bytes);
      } catch (const DemoError& error) {
        throw PackError(shown + ": " + error.what());
      }
      if (!win) throw PackError(shown + ": " + entry.name + " is no win of " + level->name + " as the pack holds it");
    }
  }
}

void UnpackInto(const LevelPack& pack, const fs::path& folder) {
  std::error_code ec;
  // A folder that is there already sets no error, so unpacking into an existing one goes on.
  fs::create_directories(folder, ec);
  if (ec) throw PackError(PackFileName(pack) + ": the pack's folder cannot be made: " + ec.message());
  WriteFiles(pack, folder);
}

}  // namespace zv::editor
