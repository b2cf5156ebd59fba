// Drive C: staged from the shipped files, as the installed launcher stages each player's drive
// at every start and make play stages its own: laid out the first time, brought up to a newer
// game's files with the player's own kept, finished after a staging that was killed, and never
// led through a link out of the drive.
#include "platform/dos/drive_staging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/drive_c.h"
#include "platform/dos/hidden_attribute.h"
#include "platform/files/game_folder.h"
#include "platform/files/sha256.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// Checks drive staging on real files: a fixture writes a small shipped set under a temporary root,
// and each test stages it, changes the drive or the shipped folder by hand, stages again and reads
// the result back. What one staging leaves on disk is what the next one meets, so the order of the
// steps in a test is part of its case. The hash is pinned to known digests first, because later
// tests build the lines they expect in STAGED.LST with the same function and could not notice a
// wrong one.
TEST(Sha256, GivesWhatSha256sumPrints) {
  EXPECT_EQ(dos::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(dos::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first block; a million: many blocks.
  EXPECT_EQ(dos::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million is 15625 blocks of 64 bytes exactly, so nothing is left over and the padding fills a
  // block of its own.
  EXPECT_EQ(dos::Sha256Hex(std::string(1000000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Shipped files and drive lie side by side under one root, and each test gets a fixture of its
// own, so no staging sees what another test left.
class DriveStagingTest : public ::testing::Test {
 protected:
  // Makes the shipped folder only. The drive is left out on purpose, so the first Stage() of a
  // test starts from no drive at all unless the test lays part of one.
  void SetUp() override {
    fs::create_directories(shipped());
    for (const auto& [name, bytes] : ShippedDataFiles()) Ship(name, bytes);
  }
  fs::path shipped() const { return root.path() / "shipped"; }
  fs::path drive() const { return root.path() / "drive-c"; }
  fs::path game() const { return drive() / "Kelvane" / "Zorb"; }
  fs::path pack() const { return drive() / "Backups" / "ZVMain"; }
  // Replaces a file of the same name, which is how a test plays a newer game. The stream is a
  // temporary, so the bytes are written out and the file closed before the next statement runs.
  void Ship(const std::string& name, const std::string& bytes) const {
    std::ofstream(shipped() / name, std::ios::binary) << bytes;
  }
  // Opening for writing follows a link and does not make folders, and a failure is not reported
  // here, so the folder must exist before the call.
  static void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  dos::DriveStaging Stage() const { return dos::StageDrive(shipped(), drive()); }
  static bool Hidden(const fs::path& file) { return dos::HiddenAttributes().IsHidden(file); }

  GameFolderFixture root;
};

TEST_F(DriveStagingTest, TheFirstStagingLaysTheDriveOutAsTheGameInstallsIt) {
  Stage();
  for (const auto& [name, bytes] : ShippedDataFiles()) {
    EXPECT_EQ(ReadAll(game() / name), bytes) << name;
    // One flag decides both expectations below: 001LEV.DAT must be hidden and in the pack, while
    // zorb.sfx must be neither.
    const bool level = name.find("LEV.DAT") != std::string::npos;
    EXPECT_EQ(Hidden(game() / name), level) << name << ": the level files are hidden";
    EXPECT_EQ(fs::exists(pack() / name), level) << name << ": the pack ZVMain holds the levels";
  }
  EXPECT_EQ(ReadAll(drive() / dos::kDriveMarkerName), dos::kDriveMarkerText);
  // A line of the list is the hash, a space, the path from the root of the drive with forward
  // slashes, and a newline. Searching for the whole line ties the hash to its own file.
  EXPECT_NE(ReadAll(game() / dos::kStagedListName)
                .find(dos::Sha256Hex(ReadAll(shipped() / "001LEV.DAT")) + " Kelvane/Zorb/001LEV.DAT\n"),
            std::string::npos)
      << "STAGED.LST names each file staged by its hash";
  EXPECT_FALSE(fs::exists(game() / ".zorb-dos-staging")) << "nothing is left to finish";
}

TEST_F(DriveStagingTest, ADriveStagedAsItStandsIsNotWrittenAgain) {
  Stage();
  std::map<fs::path, fs::file_time_type> before;
  // Folders are recorded as well as files. A folder's time changes when an entry is made, renamed
  // or removed in it, so even a scratch file that came and went would show.
  for (const auto& entry : fs::recursive_directory_iterator(drive())) before[entry.path()] = entry.last_write_time();
  const dos::DriveStaging again = Stage();
  EXPECT_TRUE(again.copied.empty());
  for (const auto& entry : fs::recursive_directory_iterator(drive())) {
    // at() throws for a path that was not there before, so an entry added by the second staging
    // fails the test too.
    EXPECT_EQ(before.at(entry.path()), entry.last_write_time()) << entry.path();
  }
}

// Sets up one case per file before a single staging: 001 changed by both player and game, 002 by
// the player in the pack only, 003 and MEADOW.MUS by the game only, and 004 deleted.
TEST_F(DriveStagingTest, ANewerGameBringsItsFilesAndThePlayersOwnStay) {
  Stage();
  Put(game() / "File-A", "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  Put(game() / "Settings.CFG", "Mine\r\n");
  Put(game() / "001LEV.DAT", "my world one");  // a pack of the player's restored
  fs::remove(game() / "004LEV.DAT");
  Put(pack() / "002LEV.DAT", "my own world two");  // backed up over the default pack
  fs::create_directories(game() / "Demos");
  Put(game() / "Demos" / "mine.zvdemo", "a demo");
  // Shipped content is derived from what was there, so it surely differs from the copy staged
  // before.
  Ship("003LEV.DAT", ReadAll(shipped() / "003LEV.DAT") + "changed");
  Ship("001LEV.DAT", ReadAll(shipped() / "001LEV.DAT") + "changed");
  Ship("MEADOW.MUS", ReadAll(shipped() / "MEADOW.MUS") + "changed");

  const dos::DriveStaging staged = Stage();
  EXPECT_EQ(ReadAll(game() / "003LEV.DAT"), ReadAll(shipped() / "003LEV.DAT")) << "a level left alone is updated";
  EXPECT_TRUE(Hidden(game() / "003LEV.DAT"));
  EXPECT_EQ(ReadAll(pack() / "003LEV.DAT"), ReadAll(shipped() / "003LEV.DAT")) << "and its copy in the pack";
  EXPECT_EQ(ReadAll(game() / "MEADOW.MUS"), ReadAll(shipped() / "MEADOW.MUS"));
  EXPECT_EQ(ReadAll(game() / "004LEV.DAT"), ReadAll(shipped() / "004LEV.DAT")) << "a missing level comes back";
  EXPECT_EQ(ReadAll(game() / "001LEV.DAT"), "my world one");
  EXPECT_EQ(ReadAll(pack() / "002LEV.DAT"), "my own world two");
  EXPECT_EQ(ReadAll(game() / "Settings.CFG"), "Mine\r\n");
  EXPECT_EQ(ReadAll(game() / "File-A"), "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_EQ(ReadAll(game() / "Demos" / "mine.zvdemo"), "a demo");
  // Only files where the player's version won over a staged one are reported, game folder before
  // pack, and the comparison includes that order. The pack's own 001LEV.DAT is absent because the
  // player changed just the copy in the game folder.
  EXPECT_EQ(staged.kept, (std::vector<std::string>{"Kelvane/Zorb/001LEV.DAT", "Backups/ZVMain/002LEV.DAT"}));

  // Still the player's at the next staging; and one put back as shipped is the game's again.
  Stage();
  // Guards against a staging that keeps the file once but then records the player's bytes as its
  // own, and so overwrites them the next time.
  EXPECT_EQ(ReadAll(game() / "001LEV.DAT"), "my world one");
  Put(game() / "001LEV.DAT", ReadAll(shipped() / "001LEV.DAT"));
  // This staging finds the file equal to the shipped one. The shipped file changes only
  // afterwards, so the last staging must treat the copy as the game's and update it.
  Stage();
  Ship("001LEV.DAT", ReadAll(shipped() / "001LEV.DAT") + "again");
  Stage();
  EXPECT_EQ(ReadAll(game() / "001LEV.DAT"), ReadAll(shipped() / "001LEV.DAT"));
}

TEST_F(DriveStagingTest, AStagingKilledAfterACopyHidesItNextTime) {
  Stage();
  Ship("005LEV.DAT", ReadAll(shipped() / "005LEV.DAT") + "newer");
  // As a staging killed after the copy and before the hiding leaves it: the new file, plain,
  // still listed as pending, STAGED.LST as it was.
  Put(game() / ".zorb-dos-staging", "005LEV.DAT\n");
  // Removed first so that the copy is a new file without the hidden mark of the old one; the
  // assertion below makes sure the test really starts from a plain file.
  fs::remove(game() / "005LEV.DAT");
  Put(game() / "005LEV.DAT", ReadAll(shipped() / "005LEV.DAT"));
  ASSERT_FALSE(Hidden(game() / "005LEV.DAT"));
  // The bytes already match the shipped file, so a staging that compared content alone would find
  // nothing to do and leave the level visible.
  Stage();
  EXPECT_TRUE(Hidden(game() / "005LEV.DAT"));
  EXPECT_FALSE(fs::exists(game() / ".zorb-dos-staging"));
  EXPECT_NE(ReadAll(game() / dos::kStagedListName)
                .find(dos::Sha256Hex(ReadAll(shipped() / "005LEV.DAT")) + " Kelvane/Zorb/005LEV.DAT"),
            std::string::npos);
}

TEST_F(DriveStagingTest, AStagingKilledBeforeTheListIsWrittenIsFinished) {
  // The first staging stopped after some copies: no STAGED.LST, no marker yet.
  fs::create_directories(game());
  // One level is in place with the right bytes but no record of it, and the other files are
  // missing.
  Put(game() / "001LEV.DAT", ReadAll(shipped() / "001LEV.DAT"));
  Stage();
  for (const auto& [name, bytes] : ShippedDataFiles()) EXPECT_EQ(ReadAll(game() / name), bytes) << name;
  EXPECT_TRUE(fs::exists(drive() / dos::kDriveMarkerName));
  // The level that needed no copying must be listed as well, not just the files this run wrote.
  EXPECT_NE(ReadAll(game() / dos::kStagedListName).find("Kelvane/Zorb/001LEV.DAT"), std::string::npos);
}

TEST_F(DriveStagingTest, ALinkInPlaceOfAShippedFileIsReplacedNotWrittenThrough) {
  Stage();
  // Every link below points at this one file, so a write through any of them shows up in a single
  // comparison.
  Put(root.path() / "outside.txt", "outside");
  fs::remove(game() / "zorb.sfx");
  fs::create_symlink(root.path() / "outside.txt", game() / "zorb.sfx");
  fs::remove(drive() / dos::kDriveMarkerName);
  fs::create_symlink(root.path() / "outside.txt", drive() / dos::kDriveMarkerName);
  fs::create_symlink(root.path() / "outside.txt", game() / "Settings.CFG.lnk");
  Stage();
  EXPECT_EQ(ReadAll(root.path() / "outside.txt"), "outside");
  // Reading follows links, so the content check alone could not tell a real file from a link to
  // one; is_symlink looks at the entry itself.
  EXPECT_FALSE(fs::is_symlink(game() / "zorb.sfx"));
  EXPECT_EQ(ReadAll(game() / "zorb.sfx"), ReadAll(shipped() / "zorb.sfx"));
  EXPECT_FALSE(fs::is_symlink(drive() / dos::kDriveMarkerName));
}

// One folder of the drive to be replaced by a link, with the part of its path the error message
// must contain.
struct LinkedFolder {
  const char* why;
  const char* folder;  // of the drive, a link to a folder outside it
  const char* named;   // the fault names it so
};
void PrintTo(const LinkedFolder& c, std::ostream* os) { *os << c.why; }
class LinkedFolderTest : public DriveStagingTest, public ::testing::WithParamInterface<LinkedFolder> {};

TEST_P(LinkedFolderTest, IsRefusedByNameAndNothingIsWrittenOutside) {
  const fs::path outside = root.path() / "outside";
  fs::create_directories(outside);
  // Makes the folders above the link real, so that the link is the only thing wrong. For
  // Backups/ZVMain, Backups is an ordinary folder; for Backups, the parent is the drive itself.
  fs::create_directories((drive() / GetParam().folder).parent_path());
  fs::create_directory_symlink(outside, drive() / GetParam().folder);
  try {
    Stage();
    // Reached only if staging did not throw. An exception of another type is not caught here and
    // fails the test as well.
    FAIL() << "staged through a link";
  } catch (const dos::FileError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().named), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("a link, not a folder: not followed"), std::string::npos) << error.what();
  }
  // Checked after the refusal, since a staging could throw and still have written something
  // through the link first.
  EXPECT_TRUE(fs::is_empty(outside));
}

const LinkedFolder kLinkedFolders[] = {
    {"the game folder", "Kelvane/Zorb", "drive-c/Kelvane/Zorb"},
    {"the folder of the packs", "Backups", "drive-c/Backups"},
    {"the default pack", "Backups/ZVMain", "drive-c/Backups/ZVMain"},
};
INSTANTIATE_TEST_SUITE_P(Folders, LinkedFolderTest, ::testing::ValuesIn(kLinkedFolders), ByWhy());

}  // namespace
}  // namespace zv::test
