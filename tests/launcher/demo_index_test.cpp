// The demo shelf's index: its text read back as written, any damage in it throwing the whole of
// it away; the list taking from it what still matches each demo file and reading the others (a
// demo copied in by hand, one changed, one the index lies about); and each check's verdict kept
// there for the next launcher, against the build of zorbsim that gave it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "demo/demo_file.h"
#include "launcher/demo_index.h"
#include "launcher/demo_shelf.h"
#include "launcher/demo_verdicts.h"
#include "launcher/records.h"
#include "platform/machine.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

using namespace zv::launcher;
namespace fs = std::filesystem;

// Stands for a demo the shelf has already read. The damage table below finds its places by these
// values as they appear in the text (the size 4321, the program world, the 412 with an empty
// assisted speed after it), so changing one here means changing it there too, or Replace stops
// with nothing to replace.
IndexedDemo Indexed(const std::string& name, const std::string& outcome, std::optional<IndexedCheck> check = {}) {
  IndexedDemo demo;
  demo.entry.identity = {name, 4321, 1'766'100'000'123'456'789};
  demo.entry.path = name;
  demo.entry.program = "world";
  demo.entry.recordedUtc = "2026-12-18 22:31:40";
  demo.entry.summary = {3, outcome, 412, 1250, std::nullopt};
  demo.entry.leftHandOff = true;
  demo.check = std::move(check);
  return demo;
}

// Entries are compared by position, so a changed order counts as a difference. A field added to
// DemoEntry that the index should keep has to be added to this comparison as well, or its loss on
// the way through the text passes unseen here.
bool SameEntries(const std::vector<IndexedDemo>& a, const std::vector<IndexedDemo>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const DemoEntry &x = a[i].entry, &y = b[i].entry;
    if (!(x.identity == y.identity) || x.path != y.path || x.program != y.program || x.recordedUtc != y.recordedUtc ||
        x.summary.world != y.summary.world || x.summary.outcome != y.summary.outcome || x.summary.frames != y.summary.frames ||
        x.summary.score != y.summary.score || x.summary.assistedSpeed != y.summary.assistedSpeed || x.summary.practice != y.summary.practice || x.leftHandOff != y.leftHandOff || x.fault != y.fault || a[i].check != b[i].check) {
      return false;
    }
  }
  return true;
}

// The names and reports hold a tab, a line feed, a backslash and an escape byte. Tabs and line
// feeds also part the index's own fields and lines, so a name written raw would read back as extra
// fields or a broken line; the writer has to escape them and the reader has to undo exactly that.
TEST(DemoIndex, ReadsBackWhatItWroteWhateverTheNamesAndReportsHold) {
  std::vector<IndexedDemo> demos = {
      Indexed("New Game - world 3 - 2026-12-18 23.31.40 - won.zvdemo", "won", IndexedCheck{"1.0 123 4.5", Verdict::kSame, ""}),
      Indexed("tab\there, line\nend, back\\slash, \x1b[2J.zvdemo", "lost",
              IndexedCheck{"1.0 99 1.2", Verdict::kDiffers, "the replay differs, first at event log line 3\tand\\more"}),
      Indexed("unfinished.zvdemo", ""),
  };
  IndexedDemo slower = Indexed("New Game - world 2 - 2026-12-18 23.40.00 - won.zvdemo", "won");
  slower.entry.summary.assistedSpeed = 70;  // ranked apart in Records: the index must say so
  demos.push_back(slower);
  IndexedDemo practised = Indexed("Practice - world 2 - 2026-12-18 23.45.00 - won.zvdemo", "won");
  practised.entry.summary.practice = true;  // never a record: the index must say so
  practised.entry.summary.assistedSpeed = 60;
  demos.push_back(practised);
  // A demo that could not be read has an empty program and a fault in its place. The index must
  // keep it as such: an empty program reads back here, while an unknown one such as sh is refused
  // in the damage table.
  IndexedDemo damaged = Indexed("cut.zvdemo", "");
  damaged.entry.program = "";
  damaged.entry.fault = "cut.zvdemo: the file ends in the middle of a block (line 9)";
  demos.push_back(damaged);
  // The two verdicts already used above are kSame and kDiffers; these three join them, so that
  // each one's word in the text is written and read back. The number in the name keeps the files
  // apart.
  for (Verdict verdict : {Verdict::kRefused, Verdict::kTooLong, Verdict::kFailed}) {
    demos.push_back(Indexed("v" + std::to_string(static_cast<int>(verdict)) + ".zvdemo", "won", IndexedCheck{"b", verdict, "why"}));
  }
  const std::string text = IndexText(demos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const std::optional<std::vector<IndexedDemo>> back = ParseIndex(text);
  ASSERT_TRUE(back);
  EXPECT_TRUE(SameEntries(*back, demos));
  // Writing the parsed entries once more must give the same bytes. This also catches a field that
  // SameEntries does not look at but IndexText writes.
  EXPECT_EQ(IndexText(*back), text);
}

struct DamageCase {
  const char* why;
  std::function<void(std::string&)> damage;
};
// GoogleTest finds this by the argument's type and prints the reason for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.why; }

class DamagedIndex : public ::testing::TestWithParam<DamageCase> {};

// The text is parsed once before the damage, so that a refusal afterwards can only come from the
// damage. One bad spot must cost the whole index: there is no result with the good lines kept.
TEST_P(DamagedIndex, IsNotTrustedAtAll) {
  std::string text = IndexText({Indexed("a.zvdemo", "won", IndexedCheck{"b", Verdict::kSame, ""}), Indexed("b.zvdemo", "lost")});
  ASSERT_TRUE(ParseIndex(text));
  GetParam().damage(text);
  EXPECT_FALSE(ParseIndex(text));
}

// Changes the first match alone. The ASSERT leaves this helper but not the test that called it,
// which goes on with the text unchanged and then fails a second time because the undamaged index
// still parses. ASSERT also needs a function that returns void.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Each edit breaks one rule of the format and leaves the rest readable. The cut in the middle of a
// line keeps the text up to "b.z", three bytes into the second name. Full speed is written as an
// empty field, so 100 there is refused as a second spelling of the same thing. The speed 7O ends
// in a capital letter, not a zero. A check line belongs to the demo line before it, which is why
// one straight after the heading, or a second one for the same demo, is refused.
const DamageCase kDamages[] = {
    {"another format's heading", [](std::string& t) { Replace(t, "zorbs-voyra-demo-index 2", "zorbs-voyra-demo-index 1"); }},
    {"cut short before its end", [](std::string& t) { t.resize(t.size() - 4); }},
    {"cut in the middle of a line", [](std::string& t) { t.resize(t.find("b.zvdemo") + 3); }},
    {"its end line missing", [](std::string& t) { Replace(t, "end\n", ""); }},
    {"a line after its end", [](std::string& t) { t += "demo\tc.zvdemo\n"; }},
    {"a size that is no number", [](std::string& t) { Replace(t, "\t4321\t", "\t43x1\t"); }},
    {"a negative size", [](std::string& t) { Replace(t, "\t4321\t", "\t-4321\t"); }},
    {"a field too few", [](std::string& t) { Replace(t, "\tworld\t", "\t"); }},
    {"a field too many", [](std::string& t) { Replace(t, "\twon\t", "\twon\textra\t"); }},
    {"an outcome the game has not", [](std::string& t) { Replace(t, "\twon\t", "\tdrawn\t"); }},
    {"a program the game has not", [](std::string& t) { Replace(t, "\tworld\t", "\tsh\t"); }},
    {"a name that leaves the folder", [](std::string& t) { Replace(t, "a.zvdemo", "../a.zvdemo"); }},
    {"a half escape", [](std::string& t) { Replace(t, "a.zvdemo", "a\\x4.zvdemo"); }},
    {"a verdict the checks do not give", [](std::string& t) { Replace(t, "\tsame\t", "\ttrusted\t"); }},
    {"a check of no demo", [](std::string& t) { Replace(t, "zorbs-voyra-demo-index 2\n", "zorbs-voyra-demo-index 2\ncheck\tb\tsame\t\n"); }},
    {"two checks of one demo", [](std::string& t) { Replace(t, "check\tb\tsame\t\n", "check\tb\tsame\t\ncheck\tb\tsame\t\n"); }},
    {"a line of another kind", [](std::string& t) { Replace(t, "end\n", "practice\t1\nend\n"); }},
    {"an assisted speed of full speed", [](std::string& t) { Replace(t, "\t412\t\t0\t1\t", "\t412\t100\t0\t1\t"); }},
    {"an assisted speed that is no number", [](std::string& t) { Replace(t, "\t412\t\t0\t1\t", "\t412\t7O\t0\t1\t"); }},
    {"a practice mark neither 0 nor 1", [](std::string& t) { Replace(t, "\t412\t\t0\t1\t", "\t412\t\t2\t1\t"); }},
    {"a line end of CR LF", [](std::string& t) { Replace(t, "a.zvdemo", "a.zvdemo\r"); }},
};
INSTANTIATE_TEST_SUITE_P(Table, DamagedIndex, ::testing::ValuesIn(kDamages), ByWhy());

TEST(DemoIndex, AnyBytesAreReadAsAnIndexOrRefusedAndWhatIsReadWritesBackTheSame) {
  const std::string good = IndexText({Indexed("a.zvdemo", "won", IndexedCheck{"b", Verdict::kSame, "x"}), Indexed("b.zvdemo", "")});
  // A fixed seed, with plain remainders instead of the library's distributions, makes the same
  // 3000 texts on each run and with each standard library, so a failure can be repeated and the
  // count at the end does not drift.
  std::mt19937 noise(11);
  int read = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    for (int changes = 1 + static_cast<int>(noise() % 4); changes > 0; --changes) {
      const std::size_t at = noise() % text.size();
      // One of three edits: a byte overwritten with any value, 1 to 8 bytes erased (fewer at the
      // end of the text, where erase stops), or one character put in. The literal has 15
      // characters, so index 15 picks its closing NUL, and a zero byte gets tried too.
      switch (noise() % 3) {
        case 0: text[at] = static_cast<char>(noise() % 256); break;
        case 1: text.erase(at, 1 + noise() % 8); break;
        default: text.insert(at, 1, "\t\n\\x0123456789 "[noise() % 16]); break;
      }
      // The next edit takes a remainder by text.size(), which must not be zero.
      if (text.empty()) text = "\n";
    }
    const std::optional<std::vector<IndexedDemo>> demos = ParseIndex(text);
    // Refusal is a good answer for a damaged text. What is accepted has to survive being written
    // and parsed again.
    if (!demos) continue;
    ++read;
    const std::optional<std::vector<IndexedDemo>> again = ParseIndex(IndexText(*demos));
    ASSERT_TRUE(again) << text;
    EXPECT_TRUE(SameEntries(*again, *demos)) << text;
  }
  // Without this the test would also pass if each changed text were refused, and then the round
  // trip above would never have run.
  EXPECT_GT(read, 50) << "some damage reads as another index";
}

// Demos in a game folder, with a stand-in zorbsim that notes each check in checks.txt and
// refuses a demo with BOAST in it.
class Shelf : public ::testing::Test {
 protected:
  void SetUp() override {
    // Verdicts are held in the process's memory, shared by the tests that run in it; one left over
    // from an earlier test would spare a check that this one counts.
    ForgetVerdicts();
    fs::create_directories(folder.path() / "Demos");
    WriteZorbsim("");
    dos::M().folder = game;
  }
  void TearDown() override { ForgetVerdicts(); }
  // `more` lands after the script's exit and never runs. It changes the bytes of the program and
  // nothing it does, which is enough to make it another build. The launcher is then told to look
  // at the program again, so that CheckerBuild speaks of the new one.
  void WriteZorbsim(const std::string& more) {
    folder.Write("zorbsim",
                 "#!/bin/sh\n"
                 "echo \"$(basename \"$2\")\" >> checks.txt\n"
                 "grep -q BOAST \"$2\" && { echo 'the replay differs, first at event log line 2' >&2; exit 4; }\n"
                 "exit 0\n" + more);
    fs::permissions(folder.path() / "zorbsim", fs::perms::owner_all);
    LookAtCheckerAgain();
  }
  // A win of world 1 in 250 frames: the second number of TEMP.DAT is the world begun, the third of
  // the hand-off the score. Since the frames are the same for each demo made here, the score is
  // what ranks them.
  static Demo Won(int score, const std::string& when) {
    Demo demo;
    demo.recorded = when;
    demo.switchText = "/ZVR";
    demo.files = {{"TEMP.DAT", " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"}};
    demo.log = "0 music 1\n250 end won\n";
    demo.endScreen = "end\n--\n07\n";
    demo.handOff = " 3 \r\n 2 \r\n " + std::to_string(score) + " \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
    return demo;
  }
  void Put(const std::string& name, const Demo& demo) { folder.Write("Demos/" + name, DemoText(demo)); }
  // The demo's file as it stood: its time set back to it, its bytes replaced all the same.
  void ReplaceKeepingSizeAndTime(const std::string& name, char byte) {
    const fs::path path = folder.path() / "Demos" / name;
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    folder.Write("Demos/" + name, std::string(static_cast<std::size_t>(before.st_size), byte));
    // timespec carries the nanoseconds. A time put back in whole seconds could differ from the one
    // in the index, and the demo would be read again.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // The reference points into the caller's vector, so the vector has to outlive it. ASSERT cannot
  // be used in a function that returns a value; a missing name marks the test failed and hands
  // back a static empty entry, which stays valid.
  const DemoEntry& Named(const std::vector<DemoEntry>& demos, const std::string& name) {
    for (const DemoEntry& demo : demos) {
      if (demo.name() == name) return demo;
    }
    static const DemoEntry none;
    ADD_FAILURE() << name << " not listed";
    return none;
  }
  std::string Checks() { return folder.Exists("checks.txt") ? folder.Read("checks.txt") : ""; }

  // `game` is built from `folder`, and members are built in the order they are declared, so these
  // two must not change places.
  GameFolderFixture folder;
  dos::GameFolder game{folder.path()};
};

TEST_F(Shelf, TheListTakesFromTheIndexWhatStillMatchesEachFile) {
  Put("kept.zvdemo", Won(100, "2026-12-18 10:00:00"));
  Put("changed.zvdemo", Won(200, "2026-12-18 10:01:00"));
  Put("gone.zvdemo", Won(300, "2026-12-18 10:02:00"));
  // The first listing finds no index, reads the three demos and writes DEMOS.IDX, which the second
  // listing then works from.
  ASSERT_EQ(ListDemos(game).size(), 3u);
  ASSERT_TRUE(folder.Exists("Demos/DEMOS.IDX"));
  // Unchanged by name, size and time: not read again (what stands there now is no demo).
  ReplaceKeepingSizeAndTime("kept.zvdemo", 'x');
  // Changed: read again.
  Demo changed = Won(250, "2026-12-18 10:01:00");
  // 250 has as many digits as 200, so the new score alone would leave the file's size as it was.
  // The added log line makes the size differ even if the two writes fall on the same clock tick.
  changed.log += "300 tune 1\n";
  Put("changed.zvdemo", changed);
  fs::remove(folder.path() / "Demos" / "gone.zvdemo");
  Put("copied in by hand.zvdemo", Won(400, "2026-12-18 10:03:00"));
  const std::vector<DemoEntry> demos = ListDemos(game);
  ASSERT_EQ(demos.size(), 3u);
  EXPECT_EQ(Named(demos, "kept.zvdemo").fault, "");
  EXPECT_EQ(Named(demos, "kept.zvdemo").summary.score, 100) << "taken from the index";
  EXPECT_EQ(Named(demos, "changed.zvdemo").summary.score, 250) << "read again";
  EXPECT_EQ(Named(demos, "copied in by hand.zvdemo").summary.score, 400) << "picked up";
  const std::optional<std::vector<IndexedDemo>> index = ParseIndex(folder.Read("Demos/DEMOS.IDX"));
  ASSERT_TRUE(index);
  EXPECT_EQ(index->size(), 3u) << "written again without the one gone";
}

TEST_F(Shelf, ADamagedIndexOrOneThatLiesIsMadeAgainFromTheDemos) {
  Put("a.zvdemo", Won(100, "2026-12-18 10:00:00"));
  const DemoIdentity a = IdentityOf(folder.path() / "Demos" / "a.zvdemo");
  // An index that claims another score and a verified check of a file that is not the one there.
  IndexedDemo lie = Indexed("a.zvdemo", "won", IndexedCheck{CheckerBuild(), Verdict::kSame, ""});
  lie.entry.summary.score = 99999;
  // One byte more than the real file is enough: the identity no longer matches, so neither the
  // score of 99999 nor the verdict beside it is taken over.
  lie.entry.identity.size = a.size + 1;
  folder.Write("Demos/DEMOS.IDX", IndexText({lie}));
  std::vector<DemoEntry> demos = ListDemos(game);
  ASSERT_EQ(demos.size(), 1u);
  EXPECT_EQ(demos[0].summary.score, 100);
  EXPECT_FALSE(KnownVerdict(a)) << "its verdict was of another file";
  // Damaged in any way: not read at all.
  std::string text = folder.Read("Demos/DEMOS.IDX");
  folder.Write("Demos/DEMOS.IDX", text.substr(0, text.size() - 2));
  // Clears what the first listing left in memory, so that the second one has the cut file and the
  // demos to go by.
  ForgetVerdicts();
  demos = ListDemos(game);
  ASSERT_EQ(demos.size(), 1u);
  EXPECT_EQ(demos[0].summary.score, 100);
  EXPECT_EQ(folder.Read("Demos/DEMOS.IDX"), text) << "written whole again";
}

TEST_F(Shelf, AVerdictIsKeptForTheNextLauncherAndTheRefusedAreNotReplayedAgain) {
  Put("genuine.zvdemo", Won(100, "2026-12-18 10:00:00"));
  Demo boasting = Won(900, "2026-12-18 10:01:00");
  boasting.log += "12 tune BOAST\n";
  Put("boasting.zvdemo", boasting);
  // The demo claiming 900 is replayed first and fails, then the one with 100 is replayed and takes
  // the record. That is the order in checks.txt.
  EXPECT_EQ(SettleRecords(game, ReplayCheck(folder.path())).table.at(1).score, (Record{100, "genuine.zvdemo"}));
  EXPECT_EQ(Checks(), "boasting.zvdemo\ngenuine.zvdemo\n");
  // The next launcher: nothing in memory, all of it in the index.
  ForgetVerdicts();
  EXPECT_EQ(SettleRecords(game, ReplayCheck(folder.path())).table.at(1).score, (Record{100, "genuine.zvdemo"}));
  EXPECT_EQ(Checks(), "boasting.zvdemo\ngenuine.zvdemo\n") << "neither replayed again";
  const std::vector<DemoEntry> demos = ListDemos(game);
  const IndexedCheck* refused = KnownVerdict(Named(demos, "boasting.zvdemo").identity);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->verdict, Verdict::kDiffers);
  EXPECT_EQ(refused->report, "the replay differs, first at event log line 2");
  // Another build of zorbsim checks again what it has not checked itself.
  WriteZorbsim("# a later build\n");
  ForgetVerdicts();
  // Records already settled cost no new check. With their file gone they have to be claimed
  // afresh, and each claim then needs a verdict from the new build.
  fs::remove(folder.path() / "Demos" / "RECORDS.TXT");
  SettleRecords(game, ReplayCheck(folder.path()));
  EXPECT_EQ(Checks(), "boasting.zvdemo\ngenuine.zvdemo\nboasting.zvdemo\ngenuine.zvdemo\n");
}

TEST_F(Shelf, VerdictsAnotherLauncherWroteMeanwhileAreKept) {
  Put("mine.zvdemo", Won(100, "2026-12-18 10:00:00"));
  Put("theirs.zvdemo", Won(200, "2026-12-18 10:01:00"));
  const std::vector<DemoEntry> demos = ListDemos(game);
  const DemoIdentity mine = Named(demos, "mine.zvdemo").identity, theirs = Named(demos, "theirs.zvdemo").identity;
  // The child gets a copy of this process's memory, so what it notes there never reaches the
  // parent. DEMOS.IDX is the one way its verdict can come back.
  const pid_t other = ::fork();
  // The child leaves by _exit, with its status telling whether the save succeeded. It must not run
  // on into the parent's checks or the fixture's clean-up, which would act on the folder the
  // parent still uses.
  if (other == 0) {
    ForgetVerdicts();
    ListDemos(game);
    NoteVerdict(theirs, {CheckerBuild(), Verdict::kSame, ""});
    SaveVerdicts(game);
    ::_exit(UnsavedVerdicts() ? 1 : 0);
  }
  int status = 0;
  // Waiting here fixes the order: their verdict is in the file before this process saves its own,
  // from a memory that has not seen theirs.
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  ASSERT_EQ(status, 0);
  NoteVerdict(mine, {CheckerBuild(), Verdict::kRefused, "cut short"});
  SaveVerdicts(game);  // read again under the lock, theirs taken in, both written
  // From here both verdicts can come from the file alone.
  ForgetVerdicts();
  ListDemos(game);
  ASSERT_TRUE(KnownVerdict(theirs));
  EXPECT_EQ(KnownVerdict(theirs)->verdict, Verdict::kSame);
  ASSERT_TRUE(KnownVerdict(mine));
  EXPECT_EQ(KnownVerdict(mine)->verdict, Verdict::kRefused);
}

}  // namespace
}  // namespace zv::test
