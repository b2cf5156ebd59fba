// The saved data's one file: what a game folder holds goes out and comes back byte for byte;
// a file from a stranger is refused whole, by what is wrong and where, before anything is
// written; nothing of the player's is replaced unless they say so, and no demo ever is.
#include "launcher/saved_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/launcher_settings.h"
#include "platform/dos/drive_staging.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;
using launcher::SavedFile;

// Checks the path a player's files take from one game to another: collected from a folder, written
// as one text, parsed back, planned against the target folder and imported. Two drives staged from
// the same shipped files stand for the two games, so a later difference between them comes from
// the test itself. A plan describes the target as it was when planned, so the tests plan again
// once the target has changed. The table at the end feeds the parser texts with one thing wrong in
// each and expects a refusal that names it.
constexpr char kSave[] = "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";

// Takes whichever demo the directory iteration gives first, and that order is unspecified, so the
// tests may rely on its being a real demo but not on which one. Made-up bytes would not do, as the
// parser refuses a damaged demo.
std::string ArchiveDemo() {
  for (const auto& entry : fs::directory_iterator(fs::path(ZV_FIXTURES_DIR) / ".." / "demos")) {
    if (entry.path().extension() == ".zvdemo") return ReadAll(entry.path());
  }
  return "";
}

// A drive C: staged as the game installs it, its game folder the one the files go to and from.
class SavedDataTest : public ::testing::Test {
 protected:
  // Clears the variable first, so that a value from the shell running the tests cannot reach the
  // code under test.
  void SetUp() override {
    ::unsetenv("ZORB_DRIVE_C");
    // Both drives get the same files. The shipped folder is written again on the second turn with
    // the same bytes, which changes nothing.
    for (const fs::path& drive : {one(), two()}) {
      fs::create_directories(root.path() / "shipped");
      for (const auto& [name, bytes] : ShippedDataFiles())
        std::ofstream(root.path() / "shipped" / name, std::ios::binary) << bytes;
      dos::StageDrive(root.path() / "shipped", drive);
    }
  }
  fs::path one() const { return root.path() / "one"; }
  fs::path two() const { return root.path() / "two"; }
  static dos::GameFolder Game(const fs::path& drive) { return dos::GameFolder(drive / "Kelvane/Zorb"); }
  // Makes the parent folders first, because an ofstream does not create them and would fail
  // without a word. A file already there is overwritten.
  static void Put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The player's own files of a drive, and their bytes.
  static std::map<std::string, std::string> Own(const fs::path& drive) {
    // Keys are paths relative to the drive, so the maps of two drives can be compared directly.
    // The files staged by SetUp are in it too, but empty folders are not.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(drive)) {
      if (entry.is_regular_file()) files[fs::relative(entry.path(), drive).string()] = ReadAll(entry.path());
    }
    return files;
  }

  GameFolderFixture root;
};

TEST_F(SavedDataTest, AGameFolderGoesOutAndComesBackByteForByte) {
  Put(one() / "Kelvane/Zorb/File-A", kSave);
  Put(one() / "Kelvane/Zorb/Settings.CFG", "Zorb\r\nSound\r\nOFF\r\nEffects\r\nON\r\n");
  Put(one() / "Kelvane/Zorb/Demos.CFG", "OFF\r\n");
  launcher::WriteLauncherSettings(Game(one()), {{"music-volume", "70"}});
  // Packs lie under Backups at the top of the drive, outside the game folder, yet collecting from
  // the game folder has to find them.
  Put(one() / "Backups/Mine/001LEV.DAT", "my world one");
  Put(one() / "Backups/Mine/notes.txt", "not a level");
  Put(one() / "Kelvane/Zorb/Demos/New Game - world 1.zvdemo", ArchiveDemo());
  Put(one() / "Kelvane/Zorb/Demos/RECORDS.TXT", "world 1 score 100 New Game - world 1.zvdemo\n");

  const std::vector<SavedFile> out = launcher::CollectSavedData(Game(one()));
  const std::string text = launcher::SavedDataText(out, "2027-01-04 22:31:40");
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("zorbs-voyra-saved-data 1\nexported 2027-01-04 22:31:40\n", 0), 0u);
  const std::vector<SavedFile> back = launcher::ParseSavedData(text, "mine.zvdata");
  EXPECT_EQ(back, out);
  // ZVMain/005LEV.DAT is not put there by this test: it comes from the staged drive, which shows
  // that the pack made by staging goes out as well.
  for (const char* name : {"File-A", "Settings.CFG", "Demos.CFG", "Launcher.CFG", "Mine/001LEV.DAT",
                           "ZVMain/005LEV.DAT", "New Game - world 1.zvdemo", "RECORDS.TXT"}) {
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [&](const SavedFile& f) { return f.name == name; })) << name;
  }
  EXPECT_FALSE(std::any_of(out.begin(), out.end(), [](const SavedFile& f) {
    return f.name.find("notes") != std::string::npos;
  })) << "a pack is its level files";

  // Into another game: everything that differs comes in, nothing else changes.
  const launcher::ImportPlan plan = launcher::PlanImport(Game(two()), back);
  // The staged level files are in both games with the same bytes, so they need no replacing.
  // Settings.CFG was staged on both drives and then changed on the first.
  EXPECT_EQ(plan.replacing.size(), 1u) << "only Settings.CFG is there otherwise";
  launcher::Import(Game(two()), plan, true);
  auto mine = Own(one()), theirs = Own(two());
  // Launcher.CFG is left out of the byte comparison on both sides and checked by its setting
  // below. The notes are erased from the first drive only, so the comparison fails if they were
  // brought over.
  mine.erase("Kelvane/Zorb/Launcher.CFG");
  theirs.erase("Kelvane/Zorb/Launcher.CFG");
  mine.erase("Backups/Mine/notes.txt");
  EXPECT_EQ(theirs, mine);
  EXPECT_EQ(launcher::ReadLauncherSettings(Game(two())).at("music-volume"), "70");
  // Counts Launcher.CFG too, so its settings must be recognised as already there.
  EXPECT_EQ(launcher::PlanImport(Game(two()), back).same, back.size()) << "imported again, all of it is there as it is";
}

TEST_F(SavedDataTest, NothingOfThePlayersIsReplacedUnlessTheySaySoAndNoDemoEver) {
  const std::string demo = ArchiveDemo();
  Put(one() / "Kelvane/Zorb/File-A", kSave);
  Put(one() / "Kelvane/Zorb/File-B", kSave);
  Put(one() / "Kelvane/Zorb/Demos/run.zvdemo", demo);
  // The export time and the file name are both a plain x, since neither matters here.
  const std::vector<SavedFile> out =
      launcher::ParseSavedData(launcher::SavedDataText(launcher::CollectSavedData(Game(one())), "x"), "x");

  const std::string theirs = "Bob\r\n 2 \r\n 60 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n";
  Put(two() / "Kelvane/Zorb/File-A", theirs);
  // One added space makes the bytes differ under the same name, so the import cannot take the two
  // demos for one.
  Put(two() / "Kelvane/Zorb/Demos/run.zvdemo", demo + " ");
  const launcher::ImportPlan plan = launcher::PlanImport(Game(two()), out);
  // The demo with the same name is not listed for replacing, so the player is not asked about it.
  ASSERT_EQ(plan.replacing.size(), 1u);
  EXPECT_EQ(plan.replacing.front()->name, "File-A");
  launcher::Import(Game(two()), plan, false);
  EXPECT_EQ(ReadAll(two() / "Kelvane/Zorb/File-A"), theirs) << "kept: the player said keep mine";
  EXPECT_EQ(ReadAll(two() / "Kelvane/Zorb/File-B"), kSave) << "the rest came in";
  EXPECT_EQ(ReadAll(two() / "Kelvane/Zorb/Demos/run.zvdemo"), demo + " ") << "a demo of the same name stays";
  EXPECT_EQ(ReadAll(two() / "Kelvane/Zorb/Demos/run (2).zvdemo"), demo) << "and the one that came in stands beside it";
  // Planned afresh, because the first import has already brought in File-B and the second demo.
  launcher::Import(Game(two()), launcher::PlanImport(Game(two()), out), true);
  EXPECT_EQ(ReadAll(two() / "Kelvane/Zorb/File-A"), kSave) << "replaced once the player says so";
}

TEST_F(SavedDataTest, APackFolderThatIsALinkIsNotWrittenThrough) {
  const fs::path outside = root.path() / "outside";
  fs::create_directories(outside);
  // Needs Backups to be there from the staging, as making a link creates no parent folders.
  fs::create_directory_symlink(outside, two() / "Backups/Mine");
  // The length 3 counts abc alone, not the line break after it.
  const std::string text = "zorbs-voyra-saved-data 1\nexported x\nfile pack Mine/001LEV.DAT 3\nabc\nend\n";
  const auto files = launcher::ParseSavedData(text, "in.zvdata");
  // Replacing is allowed here, so the refusal is due to the link and not to a missing permission.
  EXPECT_THROW(launcher::Import(Game(two()), launcher::PlanImport(Game(two()), files), true), dos::FileError);
  EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(SavedDataTest, TheLaunchersSettingsComeInWithoutTheirSpeechWhichStaysThisComputers) {
  const fs::path outside = root.path() / "outside.txt";
  // The speech value holds a path on the exporting side, which would become a place to write to if
  // it were imported.
  launcher::WriteLauncherSettings(Game(one()), {{"music-volume", "70"}, {"speech", "text:" + outside.string()}});
  const auto files =
      launcher::ParseSavedData(launcher::SavedDataText(launcher::CollectSavedData(Game(one())), "x"), "x");

  launcher::Import(Game(two()), launcher::PlanImport(Game(two()), files), true);
  launcher::LauncherSettings taken = launcher::ReadLauncherSettings(Game(two()));
  EXPECT_EQ(taken.at("music-volume"), "70");
  EXPECT_EQ(taken.count("speech"), 0u) << "no path to write to comes from elsewhere";

  // Now the target has a speech setting of its own, so the import must bring in the volume without
  // dropping it.
  launcher::WriteLauncherSettings(Game(two()), {{"speech", "1"}});
  const launcher::ImportPlan plan = launcher::PlanImport(Game(two()), files);
  ASSERT_EQ(plan.replacing.size(), 1u);
  launcher::Import(Game(two()), plan, true);
  taken = launcher::ReadLauncherSettings(Game(two()));
  EXPECT_EQ(taken.at("music-volume"), "70");
  EXPECT_EQ(taken.at("speech"), "1") << "the player's own speech stays";
  EXPECT_FALSE(fs::exists(outside));
}

struct Stranger {
  // Names the case, and is what PrintTo shows in place of the whole text, which can be very long.
  const char* why;
  std::string text;
  const char* fault;  // in the refusal, after the file's name
};
void PrintTo(const Stranger& c, std::ostream* os) { *os << c.why; }
// Builds on SavedDataTest so that every case has a staged drive to compare before and after.
class StrangerFile : public SavedDataTest, public ::testing::WithParamInterface<Stranger> {};

TEST_P(StrangerFile, IsRefusedByWhatIsWrongAndChangesNothing) {
  const auto before = Own(two());
  try {
    launcher::ParseSavedData(GetParam().text, "their.zvdata");
    // Reached only if the parser accepts the text. An exception of another type is not caught
    // below and fails the test as well.
    FAIL() << "taken";
  } catch (const dos::FileError& error) {
    const std::string said = error.what();
    EXPECT_EQ(said.rfind("their.zvdata: ", 0), 0u) << said;
    EXPECT_NE(said.find(GetParam().fault), std::string::npos) << said;
    // The place is part of the promise: a refusal must give a line as well as the reason.
    EXPECT_NE(said.find("(line "), std::string::npos) << said;
  }
  EXPECT_EQ(Own(two()), before);
}

// A valid opening, so that a refusal comes from what a case puts after it.
std::string Head() { return "zorbs-voyra-saved-data 1\nexported 2027-01-04 22:31:40\n"; }
// The length covers the bytes but not the line break added after them. With kSave it is 37: 5 for
// the name, 5 for the 4, 7 for the 560 and 5 for each of the four ones.
std::string One(const std::string& kind, const std::string& name, const std::string& bytes) {
  return "file " + kind + " " + name + " " + std::to_string(bytes.size()) + "\n" + bytes + "\n";
}

// Where two faults meet, the expected words fix which is reported. The file of 2000000 bytes has
// only one byte behind it, yet must be called too large and not cut short, so the stated length is
// judged first. The last case is one byte over the limit.
const Stranger kStrangers[] = {
    {"another kind of file", "PK\x03\x04 a zip\n", "not saved data of this game"},
    {"a later version", "zorbs-voyra-saved-data 2\nexported x\nend\n", "not saved data of this game"},
    {"no end", Head() + One("save", "File-A", kSave), "ends before its last line"},
    {"more after the end", Head() + "end\nmore", "more after its end line"},
    {"a kind the game has not", Head() + One("program", "world", "x") + "end\n", "no place in the game"},
    {"a save slot the game has not", Head() + One("save", "File-D", kSave) + "end\n", "no place in the game"},
    {"a path for a name", Head() + One("demo", "../../.bashrc.zvdemo", "x") + "end\n", "no place in the game"},
    {"a name with a control byte", Head() + One("demo", "a\x1b[2Jb.zvdemo", "x") + "end\n", "no place in the game"},
    {"a hidden name", Head() + One("demo", ".recording-1-abc.zvdemo", "x") + "end\n", "no place in the game"},
    {"a pack in a pack", Head() + One("pack", "a/b/001LEV.DAT", "x") + "end\n", "no place in the game"},
    {"a pack that is not a level", Head() + One("pack", "Mine/run.sh", "x") + "end\n", "no place in the game"},
    {"a pack named as the demos kept aside", Head() + One("pack", "Demos/001LEV.DAT", "x") + "end\n",
     "no place in the game"},
    {"a length that is no number", Head() + "file save File-A -1\n" + kSave + "\nend\n", "not a length"},
    {"a file larger than the game reads", Head() + "file save File-A 2000000\nx\nend\n", "larger than the game reads"},
    {"a file cut short", Head() + "file save File-A 99\nAnn\r\n", "cut short"},
    {"a file twice", Head() + One("save", "File-A", kSave) + One("save", "File-A", kSave) + "end\n", "there twice"},
    {"a save that is no save", Head() + One("save", "File-A", "hello\r\n") + "end\n", "not a saved game"},
    {"a damaged demo", Head() + One("demo", "run.zvdemo", "zorbs-voyra-demo 1\nprogram world\n") + "end\n",
     "a damaged demo"},
    {"a file larger than any game's data", std::string(launcher::kSavedDataLimit + 1, 'x'),
     "larger than the saved data"},
};
INSTANTIATE_TEST_SUITE_P(Files, StrangerFile, ::testing::ValuesIn(kStrangers), ByWhy());

}  // namespace
}  // namespace zv::test
