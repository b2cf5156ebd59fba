// The launcher's own folders and files, shared with whoever else can write in the game folder:
// a link where Demos, a record file, a setting or a save should be is refused, never followed,
// so nothing outside is listed, moved or written; and two launchers on one folder merge their
// records and ask before saving over a slot the other changed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "demo/demo_file.h"
#include "launcher/demo_shelf.h"
#include "launcher/folder_lock.h"
#include "launcher/launcher_settings.h"
#include "launcher/recording.h"
#include "launcher/records.h"
#include "launcher/save_slots.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

using namespace zv::launcher;
namespace fs = std::filesystem;

// Tests the launcher's folder code against two things it does not control: links planted in the
// game folder and a second launcher at work in it. The fixture keeps two folders, the game's own
// and an outside one filled with believable files, so a followed link would show up as a listed
// demo, a record or a changed snapshot. The second launcher is played by calls made in between,
// from inside a demo check or between a stamp and a write, and for the lock by a forked process.
std::string HandOff(int lives, int world, int score) {
  // HandOff(3, 2, 500) gives seven lines: 3, 2, 500 and four ones, each number between spaces and
  // ended by CR LF.
  return " " + std::to_string(lives) + " \r\n " + std::to_string(world) + " \r\n " + std::to_string(score) +
         " \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
}

// A won level of `world` ending with `score` points after `frames` frames.
Demo Won(int world, int score, long frames, const std::string& when) {
  // The demo starts in the given world with no points and hands off to the next one with the
  // score. Won(3, 500, 200, ...) starts at world 3 with 0 and ends at world 4 with 500, its log
  // closing at frame 200.
  Demo demo;
  demo.recorded = when;
  demo.switchText = "/ZVR";
  demo.files = {{"TEMP.DAT", HandOff(3, world, 0)}};
  demo.log = "0 music 1\n" + std::to_string(frames) + " end won\n";
  demo.handOff = HandOff(3, world + 1, score);
  demo.endScreen = "end\n--\n07\n";
  return demo;
}

class SharedFolder : public testing::Test {
 protected:
  SharedFolder() {
    fs::create_directories(outside.path() / "demos");
    outside.Write("demos/theirs.zvdemo", DemoText(Won(1, 5000, 100, "2026-12-18 09:00:00")));
    // A score no test here earns, so if it turns up in a table it was read through a link.
    outside.Write("records.txt", "Zorbs Voyra records\r\nworld 1 score 99999 theirs.zvdemo\r\n");
    outside.Write("switch.txt", "Record demos\r\nOFF\r\n");
    outside.Write("settings.txt", "display=window\r\n");
    outside.Write("slot.txt", "Eve\r\n 5 \r\n 100 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  }
  // Takes every demo as genuine, so these tests need no simulator.
  const DemoCheck accept = [](const fs::path&) { return true; };
  // Must stay declared before game, which is built from folder's path: members are initialised in
  // the order they are declared.
  GameFolderFixture folder, outside;
  dos::GameFolder game{folder.path()};
};

TEST_F(SharedFolder, DemosAsALinkIsRefusedByNameAndNothingOutsideIsTouched) {
  fs::create_directory_symlink(outside.path() / "demos", folder.path() / "Demos");
  // Taken after the link is made and before the first call, so a change made by any call below
  // shows.
  const auto before = outside.Snapshot();
  try {
    ListDemos(game);
    ADD_FAILURE() << "listed";
  } catch (const dos::FileError& error) {
    EXPECT_STREQ(error.what(), "Demos: a link, not a folder: not followed, nothing kept there");
  }
  // The same refusal arrives in two ways: settling returns it as a fault, while listing and
  // writing throw it.
  EXPECT_EQ(SettleRecords(game, accept).fault, "Demos: a link, not a folder: not followed, nothing kept there");
  EXPECT_THROW(WriteRecords(game, {{1, {Record{1, "x.zvdemo"}, std::nullopt}}}), dos::FileError);
  {
    // In a block of its own, so that the take's destructor has run before the outside folder is
    // compared.
    DemoTake take(game, kNewGameLabel, accept);
    EXPECT_EQ(take.fault(), "Demos: a link, not a folder: not followed, nothing kept there");
    // Both entries are bare names without a value, so the game is given no path to record to.
    EXPECT_EQ(take.Setup().environment, (std::vector<std::string>{"ZORB_RECORD", "ZORB_REPLAY"})) << "played unrecorded";
    EXPECT_FALSE(take.Finish());
  }
  EXPECT_EQ(outside.Snapshot(), before);
  EXPECT_EQ(fs::directory_iterator(outside.path() / "demos")->path().filename(), "theirs.zvdemo") << "nothing made there";
}

TEST_F(SharedFolder, APlantedRecordingLinkMovesNoFileIn) {
  fs::create_directories(folder.path() / "Demos");
  // Demos is a real folder this time, and only an entry inside it is a link. The target holds
  // theirs.zvdemo, so there is a demo to move in if the link were followed.
  fs::create_directory_symlink(outside.path() / "demos", folder.path() / "Demos" / ".recording-99999999-planted");
  const auto before = outside.Snapshot();
  {
    DemoTake take(game, kNewGameLabel, accept);
    // A planted entry is no fault of the Demos folder, so the take starts as usual.
    EXPECT_EQ(take.fault(), "");
  }
  EXPECT_EQ(outside.Snapshot(), before);
  EXPECT_TRUE(ListDemos(game).empty()) << "nothing filed from outside";
}

TEST_F(SharedFolder, LinksInPlaceOfTheLaunchersOwnFilesAreNotRead) {
  fs::create_directories(folder.path() / "Demos");
  fs::create_symlink(outside.path() / "demos" / "theirs.zvdemo", folder.path() / "Demos" / "linked.zvdemo");
  fs::create_symlink(outside.path() / "records.txt", folder.path() / "Demos" / "RECORDS.TXT");
  fs::create_symlink(outside.path() / "switch.txt", folder.path() / "Demos.CFG");
  fs::create_symlink(outside.path() / "settings.txt", folder.path() / "Launcher.CFG");
  fs::create_symlink(outside.path() / "slot.txt", folder.path() / "File-A");
  const std::vector<DemoEntry> demos = ListDemos(game);
  // The linked demo is still listed, with its fault, instead of being dropped silently.
  ASSERT_EQ(demos.size(), 1u);
  EXPECT_EQ(demos[0].fault, "linked.zvdemo: a link, not a file: not followed");
  const RecordBook book = ReadRecords(game);
  EXPECT_TRUE(book.table.empty());
  EXPECT_EQ(book.fault, "Demos/RECORDS.TXT: a link, not a file: not followed");
  // The file behind the link says OFF, so true can only be what holds when no switch could be
  // read.
  EXPECT_TRUE(RecordingDemos(game)) << "the link's OFF is not read";
  // Slot 0 is File-A, linked above to a save that would otherwise read well.
  EXPECT_FALSE(ReadSlot(game, 0));
  EXPECT_TRUE(ReadLauncherSettings(game).empty());
  // Written, the link is replaced by a file: what it led to stays as it was.
  WriteRecords(game, {{2, {Record{10, "a.zvdemo"}, std::nullopt}}});
  EXPECT_EQ(outside.Read("records.txt"), "Zorbs Voyra records\r\nworld 1 score 99999 theirs.zvdemo\r\n");
  EXPECT_FALSE(fs::is_symlink(folder.path() / "Demos" / "RECORDS.TXT"));
}

// Launcher B settles the records while launcher A takes a better one: B's check is where A's
// whole update falls. Before, B wrote its table over A's.
TEST_F(SharedFolder, TwoLaunchersRecordsAreMergedTheBetterOfEachKept) {
  fs::create_directories(folder.path() / "Demos");
  folder.Write("Demos/b.zvdemo", DemoText(Won(3, 500, 200, "2026-12-18 10:00:00")));
  folder.Write("Demos/a.zvdemo", DemoText(Won(3, 900, 400, "2026-12-18 10:01:00")));
  // Lets launcher A run once only, however often B's check is called.
  bool aDone = false;
  const DemoCheck bChecks = [&](const fs::path& demo) {
    if (!aDone) {
      aDone = true;
      TakeRecords(game, ReadDemoEntry(folder.path() / "Demos" / "a.zvdemo"), accept);  // launcher A, meanwhile
      // A's record is already in the file before B's check returns, so B's earlier view of the
      // table is out of date by now.
      EXPECT_EQ(ReadRecords(game).table.at(3).score, (Record{900, "a.zvdemo"}));
    }
    // Because B would refuse A's demo, A's record has to survive without B vouching for it.
    return demo.filename() == "b.zvdemo";  // B finds only its own demo replays the same
  };
  const RecordsTaken taken = TakeRecords(game, ReadDemoEntry(folder.path() / "Demos" / "b.zvdemo"), bChecks);
  EXPECT_FALSE(taken.score) << "A's 900 stands over B's 500";
  EXPECT_TRUE(taken.win) << "B's win in 200 frames beats A's 400";
  // The two halves come from different demos: the score from A, as 900 beats 500, and the win from
  // B, as 200 frames beat 400.
  const WorldRecords expected{Record{900, "a.zvdemo"}, Record{200, "b.zvdemo"}};
  EXPECT_EQ(ReadRecords(game).table.at(3), expected);
}

TEST_F(SharedFolder, ASlotChangedSinceItWasShownIsNotSavedOver) {
  WriteSlot(game, 1, {"Ann", {3, 4, 560, {1, 1, 1, 1}}});
  // Stands for what the player was shown, and is compared with the slot when the save is made.
  const SlotStamp shown = StampOfSlot(game, 1);
  WriteSlot(game, 1, {"Bob", {3, 7, 900, {1, 1, 1, 1}}});  // another launcher, meanwhile
  // Passing the stamp is what makes the write conditional. The calls above pass none and write
  // regardless.
  EXPECT_FALSE(WriteSlot(game, 1, {"Cy", {3, 2, 10, {1, 1, 1, 1}}}, &shown));
  EXPECT_EQ(ReadSlot(game, 1)->name, "Bob") << "nothing written";
  const SlotStamp now = StampOfSlot(game, 1);
  EXPECT_TRUE(WriteSlot(game, 1, {"Cy", {3, 2, 10, {1, 1, 1, 1}}}, &now));
  EXPECT_EQ(ReadSlot(game, 1)->name, "Cy");
  // An empty slot has a stamp that tests false. Passing it still sets a condition, that the slot
  // be empty, unlike passing no stamp at all.
  const SlotStamp empty = StampOfSlot(game, 2);
  EXPECT_FALSE(empty);
  EXPECT_TRUE(WriteSlot(game, 2, {"Di", {3, 2, 10, {1, 1, 1, 1}}}, &empty)) << "an empty slot still empty";
}

TEST_F(SharedFolder, TheLockKeepsTheOtherLauncherWaiting) {
  // The child sends one byte through this pipe once it has the lock. Without it the parent might
  // try the lock first and get it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    // Held as long as this object lives, and the child stays in the block until it is killed.
    const FolderLock lock(game);
    const char held = 'h';
    (void)::write(ready[1], &held, 1);
    ::pause();  // until killed
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  // Opened separately in the parent, because flock locks belong to an open file and a descriptor
  // of its own competes with the child's. There is no O_CREAT, so the lock file must already have
  // been made by the child.
  const int other = ::open((folder.path() / kLockFile).c_str(), O_RDWR);
  // LOCK_NB makes the attempt fail at once instead of waiting for a child that never lets go.
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "held by the other launcher";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // SIGKILL runs no destructors, so it is the system that frees the lock when it closes the dead
  // child's files. The wait before this makes sure that has happened.
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "free once it is gone";
  ::close(other);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace zv::test
