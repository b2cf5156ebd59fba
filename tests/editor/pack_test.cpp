// Packs as one file: gathered from a pack's folder, taken in on a fresh game only once every
// level passes the checker, and playing the same there; hostile pack files refused with the
// fault named, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "demo/demo_file.h"
#include "editor/aside_machine.h"
#include "editor/level_text.h"
#include "editor/pack_exchange.h"
#include "editor/pack_file.h"
#include "editor/test_run.h"
#include "simulator/replay.h"
#include "simulator/simulator.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;
using editor::LevelPack;
using editor::LevelText;
using editor::PackEntry;
using editor::PackError;

const std::string kTune = Lines({"MB T120 O3 L8 CDEFG", "MB O4 L8 C"});

// A sound level: the four diamonds along the floor, starting at `firstCol`.
LevelText Room(int firstCol, const std::string& music) {
  // Room(5, ...) puts W, X, Y and Z at columns 5 to 8 of row 21, and Room(8, ...) at columns 8 to
  // 11. Only those four cells and the tune's name differ from a blank level.
  LevelText level = LevelText::Blank(music);
  for (int i = 0; i < 4; ++i) level.SetCell(firstCol + i, 21, "WXYZ"[i]);
  return level;
}

// Right every frame from the second on, as the keyboard gives it.
std::string Steps(int count) {
  // Key times are counted in cycles, 65536 to a frame, so Steps(5) presses Right at 65536, 131072
  // and so on up to 327680.
  constexpr long kFrameCycles = 65536;
  std::string script;
  for (int step = 0; step < count; ++step) script += "@" + std::to_string((1 + step) * kFrameCycles) + " Right\n";
  return script;
}

// The run of world `world` of `dir` with `keys`, as a demo holds it.
Demo Played(const fs::path& dir, int world, const std::string& keys) {
  // The script is read twice, once to drive the run and once to fill the demo's keys, so both hold
  // the same presses. The cap of 300 frames ends a run that reaches no outcome of its own, and it
  // leaves room for the longest script used here, whose last key comes at frame 12.
  SimOptions options;
  options.dir = dir;
  options.world = world;
  UseKeyScript(options, ReadKeyScript(keys));
  options.maxFrames = 300;
  SimResult result;
  editor::AsideMachine aside;
  // The run happens inside the aside machine, and its result comes out through the captured
  // reference, so `result` has to be declared before this call.
  aside.Run([&] { result = Simulate(options); });
  Demo demo = result.run;
  demo.keys = ReadKeyScript(keys);  // the simulator's host keeps no journal of its keys
  return demo;
}

// Builds an author's side and a friend's side afresh for each test, table rows included, and
// records a real winning run to serve as world 1's proof.
class Packs : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"zorb.sfx", "Settings.CFG", "MEADOW.MUS"}) {
      const std::string bytes = ReadAll(fs::path(ZV_DATA_DIR) / name);
      // Both games get identical bytes, so any difference between a run here and one at the
      // friend's comes from the pack's own files.
      game.Write(name, bytes);
      friendsGame.Write(name, bytes);
    }
    // A pack of two worlds: world 1 to the shipped tune, world 2 to a tune of its own, and
    // world 1's proof.
    pack.Write("001LEV.DAT", Room(5, "MEADOW.MUS").Bytes());
    // MEADOW.MUS is never written to the pack's folder although world 1 names it, so gathering has
    // to fetch it from the game folder. OWN.MUS exists only in the pack's folder, which covers the
    // other source.
    pack.Write("002LEV.DAT", Room(8, "OWN.MUS").Bytes());
    pack.Write("OWN.MUS", kTune);
    // Takes the game's copy where there is one and the pack's otherwise, so 001LEV.DAT comes from
    // the pack and the other three from the game.
    for (const char* name : {"001LEV.DAT", "MEADOW.MUS", "zorb.sfx", "Settings.CFG"}) play.Write(name, game.Exists(name) ? game.Read(name) : pack.Read(name));
    play.Write("001LEV.DAT", pack.Read("001LEV.DAT"));
    proof = Played(play.path(), 1, Steps(5));
    // The proof has to be a win before it goes into the pack, since the tests below count on it
    // being gathered. A fatal failure here also keeps the test's body from running.
    ASSERT_EQ(Summarize(proof).outcome, "won");
    pack.Write(editor::ProofFileName(1), DemoText(proof));
  }
  // Reads the folders when called, so a test that changes a file in `pack` must do so first.
  LevelPack Gathered() { return editor::GatherPack("XMAS", pack.path(), game.path()); }

  // `pack` is the author's folder and `game` the game it is gathered against; `play` is where runs
  // on the author's side take place. `friendsPack` stays empty until an import writes to it, and
  // `friendsGame` is where the imported levels are played.
  GameFolderFixture game, pack, play, friendsGame, friendsPack;
  Demo proof;
};

TEST_F(Packs, AreGatheredWithTheTunesTheyNameAndTheProofsOfTheirLevels) {
  const LevelPack gathered = Gathered();
  std::vector<std::string> names;
  for (const PackEntry& entry : gathered.entries) names.push_back(entry.name);
  // The order is part of what is checked: levels first, then tunes, then proofs. MEADOW.MUS can
  // only have come from the game folder.
  EXPECT_EQ(names, (std::vector<std::string>{"001LEV.DAT", "002LEV.DAT", "MEADOW.MUS", "OWN.MUS", "001PROOF.zvdemo"}));
  EXPECT_NO_THROW(editor::CheckPack(gathered));
}

TEST_F(Packs, AProofOfALevelChangedSinceStaysBehind) {
  LevelText changed = Room(5, "MEADOW.MUS");
  // The new cell leaves the diamonds at columns 5 to 8 of row 21 as they were, so the proof has to
  // be dropped for a change elsewhere in the level. Its file is still in the pack's folder, and
  // gathering leaves it out without an error.
  changed.SetCell(40, 10, '1');
  pack.Write("001LEV.DAT", changed.Bytes());
  for (const PackEntry& entry : Gathered().entries) EXPECT_NE(entry.kind, PackEntry::Kind::kProof) << entry.name;
}

TEST_F(Packs, ExportedAndImportedOnAFreshGamePlayTheSame) {
  const std::string file = editor::PackText(Gathered());
  const LevelPack taken = editor::ParsePack(file, "XMAS.zvpack");
  // Writing the parsed pack and parsing it again must give an equal pack, so nothing is lost or
  // altered between the two forms.
  EXPECT_EQ(taken, editor::ParsePack(editor::PackText(taken), "again")) << "written as read";
  editor::CheckPack(taken);
  editor::UnpackInto(taken, friendsPack.path());
  for (const char* name : {"001LEV.DAT", "002LEV.DAT", "OWN.MUS", "MEADOW.MUS", "001PROOF.zvdemo"}) {
    // The imported bytes are compared with their source, which for MEADOW.MUS is the game folder,
    // as the pack's folder has no copy.
    EXPECT_EQ(friendsPack.Read(name), pack.Exists(name) ? pack.Read(name) : game.Read(name)) << name;
  }
  // The proof replays on the friend's game, and world 2 plays there as here.
  std::string report;
  int status = 0;
  editor::AsideMachine aside;
  aside.Run([&] { status = ReplayDemoFile((friendsPack.path() / "001PROOF.zvdemo").string(), SimOptions{}, false, report); });
  EXPECT_EQ(status, 0) << report;
  for (const char* name : {"002LEV.DAT", "OWN.MUS"}) {
    // Each side gets world 2 from its own source, `play` from the author's folder and
    // `friendsGame` from the imported one, so the comparison below covers the trip through the
    // pack file.
    play.Write(name, pack.Read(name));
    friendsGame.Write(name, friendsPack.Read(name));
  }
  // Compares the whole logs of the two runs, not just their outcomes, so a difference along the
  // way fails too.
  EXPECT_EQ(Played(friendsGame.path(), 2, Steps(12)).log, Played(play.path(), 2, Steps(12)).log);
}

// Pack files as a hostile sender might make them: each refused with its fault named.
struct HostileCase {
  const char* why;
  // Takes its own copy of the pack's text and returns the spoilt one, so a row may edit its
  // argument freely.
  std::function<std::string(std::string)> spoil;  // the good pack file, changed
  const char* words;
};

// GoogleTest finds this overload by argument type and prints the row's `why` in place of the
// struct's raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.why; }

// Changes the first match only. When `from` is absent the text comes back untouched, and the
// hostile test then fails with "taken in", so a row that no longer matches the format does not
// pass unnoticed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A manifest line of its own, with that many bytes after the manifest.
std::string WithEntry(const std::string& text, const std::string& line, const std::string& bytes) {
  // The new line goes last in the manifest and its bytes go last in the file, which keeps the
  // files' contents in the order in which they are listed.
  std::string spoilt = Replace(text, "\nend\n", "\n" + line + "\nend\n");
  return spoilt + bytes;
}

// Each row makes one change to a good pack file, so the refusal can be tied to that change. In the
// row that is no pack at all, the explicit length of 14 keeps the zero byte at offset 3 from
// ending the string.
const HostileCase kHostile[] = {
    {"a level named to leave the folder", [](std::string t) { return Replace(t, "level 001LEV.DAT", "level ../001LEV.DAT"); }, "not a level file"},
    {"a tune named to leave the folder", [](std::string t) { return Replace(t, "music OWN.MUS", "music ../../OWN.MUS"); }, "not a plain 8.3 file name"},
    {"a tune named by a full path", [](std::string t) { return Replace(t, "music OWN.MUS", "music /etc/OWN.MUS"); }, "not a plain 8.3 file name"},
    {"a proof named elsewhere", [](std::string t) { return Replace(t, "proof 001PROOF.zvdemo", "proof ..\\001PROOF.zvdemo"); }, "not a proof's name"},
    {"a pack named to leave C:\\Backups", [](std::string t) { return Replace(t, "pack XMAS", "pack ..\\.."); }, "\"pack NAME\" expected"},
    {"a pack named as the demos' folder", [](std::string t) { return Replace(t, "pack XMAS", "pack demos"); }, "\"pack NAME\" expected"},
    {"a level of no world", [](std::string t) { return Replace(t, "level 002LEV.DAT", "level 011LEV.DAT"); }, "worlds 1 to 10"},
    {"a length far beyond a level's",
     [](std::string t) {
       // "level 001LEV.DAT " is 17 characters long, so `at` is where the length field starts, and
       // the replacement runs to the next space. The new value does not fit in 32 bits either.
       const std::size_t at = t.find("level 001LEV.DAT ") + 17;
       return t.replace(at, t.find(' ', at) - at, "99999999999");
     },
     "more than a level file may be"},
    {"more bytes listed than follow", [](std::string t) { return t.substr(0, t.size() - 10); }, "but"},
    {"bytes after the last file", [](std::string t) { return t + "trailing"; }, "but"},
    {"a file damaged on the way", [](std::string t) {
       // Skips the 5 characters of "\nend\n" and then 100 bytes into the contents of the first
       // file. The manifest and every length stay right, so only a check of the contents can
       // notice.
       const std::size_t at = t.find("\nend\n") + 5 + 100;
       // Picks a character other than the one there, so the byte is certain to change.
       t[at] = t[at] == '3' ? '1' : '3';
       return t;
     }, "is damaged"},
    {"the same file twice in another letter case",
     [](std::string t) { return WithEntry(t, "music own.mus " + std::to_string(kTune.size()) + " 00000000", kTune); },
     "own.mus is in the pack twice"},
    {"a format of a later game", [](std::string t) { return Replace(t, "zorbs-voyra-pack 1", "zorbs-voyra-pack 2"); }, "does not know"},
    {"not a pack at all", [](std::string) { return std::string("MZ\x90\x00 a program\n", 14); }, "not a level pack"},
    {"a manifest line of a kilobyte", [](std::string t) { return Replace(t, "made ", "made " + std::string(1000, 'x')); }, "too long"},
    {"an unknown kind of file", [](std::string t) { return Replace(t, "music OWN.MUS", "batch OWN.MUS"); }, "unknown kind"},
    {"a file larger than a pack may be", [](std::string t) { return t + std::string(editor::kMostPackBytes, 'x'); }, "larger than a pack may be"},
};

class HostilePacks : public Packs, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePacks, AreRefusedWithTheFaultNamed) {
  const HostileCase& c = GetParam();
  const std::string spoilt = c.spoil(editor::PackText(Gathered()));
  // Taken before the import, to show that a refusal leaves the folder exactly as it was.
  const auto before = friendsPack.Snapshot();
  try {
    // The whole import runs, so a row passes whichever stage refuses it. An exception of another
    // type is not caught below and fails the test.
    LevelPack taken = editor::ParsePack(spoilt, "XMAS.zvpack");
    editor::CheckPack(taken);
    editor::UnpackInto(taken, friendsPack.path());
    FAIL() << "taken in";
  } catch (const PackError& error) {
    // The message must carry the file name given to ParsePack as well as the fault, so the player
    // can tell which file was refused.
    EXPECT_NE(std::string(error.what()).find("XMAS.zvpack: "), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(c.words), std::string::npos) << error.what();
  }
  EXPECT_EQ(friendsPack.Snapshot(), before) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(Table, HostilePacks, ::testing::ValuesIn(kHostile), ByWhy());

// Packs that are well made but whose levels the game would not take: refused by the checks.
struct BrokenCase {
  const char* why;
  // Alters the gathered pack in place, before it is written as text, so the file's form is sound
  // and only its contents are at fault.
  std::function<void(LevelPack&)> spoil;
  const char* words;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.why; }

// Returns a reference into `entries`, so what a row assigns lands in the pack itself. It stays
// valid only until entries are added or removed.
PackEntry& Entry(LevelPack& pack, const std::string& name) {
  for (PackEntry& entry : pack.entries) {
    if (entry.name == name) return entry;
  }
  // A misspelt name stops the test with an error; `spoil` is called outside the try block, so this
  // cannot be taken for a refusal.
  throw std::runtime_error("no " + name);
}

const BrokenCase kBroken[] = {
    {"a level without its diamonds", [](LevelPack& p) { Entry(p, "002LEV.DAT").bytes = LevelText::Blank("OWN.MUS").Bytes(); },
     "002LEV.DAT:1:1: no diamond \"W\""},
    {"a level cut short", [](LevelPack& p) { Entry(p, "002LEV.DAT").bytes.resize(800); }, "002LEV.DAT"},
    {"a level the game plays but the editor cannot keep", [](LevelPack& p) { Entry(p, "002LEV.DAT").bytes += "\x1A"; },
     "002LEV.DAT: the file goes on after its 26th line"},
    {"a level whose tune the pack lacks",
     [](LevelPack& p) { std::erase_if(p.entries, [](const PackEntry& e) { return e.name == "OWN.MUS"; }); }, "OWN.MUS"},
    {"a tune no level names", [](LevelPack& p) { p.entries.push_back({PackEntry::Kind::kMusic, "SPARE.MUS", kTune}); }, "named by no level"},
    {"a proof of another level",
     [](LevelPack& p) {
       // The replacement is a sound level with the same diamonds and one more cell, so the fault
       // lies only in the proof no longer belonging to it. Gathering drops such a proof quietly,
       // while a pack file that carries one is refused.
       LevelText other = Room(5, "MEADOW.MUS");
       other.SetCell(60, 5, '1');
       Entry(p, "001LEV.DAT").bytes = other.Bytes();
     },
     "001PROOF.zvdemo is no win of 001LEV.DAT"},
    {"a proof that is no demo", [](LevelPack& p) { Entry(p, "001PROOF.zvdemo").bytes = "a note"; }, "001PROOF.zvdemo"},
};

class BrokenPacks : public Packs, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPacks, AreRefusedByTheChecks) {
  LevelPack spoilt = Gathered();
  GetParam().spoil(spoilt);
  try {
    // Goes through text and back, as a received file would. Nothing is unpacked, since the refusal
    // is due before that step.
    editor::CheckPack(editor::ParsePack(editor::PackText(spoilt), "XMAS.zvpack"));
    FAIL() << "taken in";
  } catch (const PackError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().words), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenPacks, ::testing::ValuesIn(kBroken), ByWhy());

}  // namespace
}  // namespace zv::test
