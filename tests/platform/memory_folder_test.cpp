// A game folder in memory (a replay's) reads and writes as a folder on disk does: the same
// names found in any letter case, the same bytes and the same faults, word for word, so that a
// replay in memory plays exactly as one laid out on disk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/game_folder.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

// What a step gave: the bytes read, "yes"/"no" for Exists, or the fault's message.
using Step = std::function<std::string(const dos::GameFolder&)>;

// Each of these makers captures its arguments by value, so a step built in the static table owns
// its name and bytes, and the same step can run first on the disk folder and then on the one in
// memory. A write has nothing to give back, so it yields a fixed word, which sets it apart from a
// fault.
Step Write(std::string name, std::string bytes) {
  return [=](const dos::GameFolder& folder) {
    folder.Write(name, bytes);
    return std::string("written");
  };
}
Step Read(std::string name) {
  return [=](const dos::GameFolder& folder) { return folder.Read(name); };
}
// The flag is added to the bytes so that it is compared too: limits of 3 and 6 on the six bytes
// "abcdef" try a cut and an exact fit.
Step ReadStart(std::string name, std::size_t limit) {
  return [=](const dos::GameFolder& folder) {
    bool more = false;
    std::string bytes = folder.ReadStart(name, limit, more);
    return bytes + (more ? " (more)" : " (all)");
  };
}
Step Exists(std::string name) {
  return [=](const dos::GameFolder& folder) { return std::string(folder.Exists(name) ? "yes" : "no"); };
}

struct FolderCase {
  const char* why;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument lookup and prints the sentence in place of the raw bytes of
// the case.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.why; }

// A file fault becomes an outcome and the next step still runs, so there is one entry for each
// step and the two lists line up. Another kind of exception is not caught here and fails the test.
std::vector<std::string> Outcomes(const dos::GameFolder& folder, const std::vector<Step>& steps) {
  std::vector<std::string> outcomes;
  for (const Step& step : steps) {
    try {
      outcomes.push_back(step(folder));
    } catch (const dos::FileError& error) {
      outcomes.push_back(std::string("fault: ") + error.what());
    }
  }
  return outcomes;
}

class InMemory : public ::testing::TestWithParam<FolderCase> {};

TEST_P(InMemory, IsTheSameAsOnDisk) {
  GameFolderFixture disk;
  // The disk's outcomes are the expected values, so the table holds steps only. Fault texts are
  // compared whole.
  const std::vector<std::string> onDisk = Outcomes(dos::GameFolder(disk.path()), GetParam().steps);
  EXPECT_EQ(Outcomes(dos::GameFolder::InMemory(), GetParam().steps), onDisk);
}

// One byte over the limit. It must stand above the table, which copies it while the statics of
// this file are set up in order.
const std::string kLarge(dos::kDataFileReadLimit + 1, 'x');

const FolderCase kFolderCases[] = {
    {"a file written reads back", {Write("TEMP.DAT", " 3 \r\n"), Read("TEMP.DAT"), Exists("TEMP.DAT")}},
    {"a name is found in any letter case", {Write("Tune.MUS", "MB"), Read("TUNE.MUS"), Read("tune.mus"), Exists("TUNE.mus")}},
    {"a write in another case is the same file", {Write("temp.dat", "old"), Write("TEMP.DAT", "new"), Read("temp.dat")}},
    {"the exact spelling comes first", {Write("a.txt", "small"), Write("A.TXT", "big"), Read("A.TXT"), Read("a.txt")}},
    {"a missing file is not found", {Read("001LEV.DAT"), Exists("001LEV.DAT")}},
    {"a name that leaves the folder is refused", {Write("../x", "out"), Read("../x"), Read("sub/x"), Read("C:x"), Exists("..")}},
    {"a file read in part says there is more", {Write("MUSIC.MUS", "abcdef"), ReadStart("MUSIC.MUS", 3), ReadStart("MUSIC.MUS", 6)}},
    {"a file over the data file limit is refused whole", {Write("BIG.DAT", kLarge), Read("BIG.DAT")}},
    {"an empty file is a file", {Write("EMPTY.DAT", ""), Read("EMPTY.DAT"), Exists("EMPTY.DAT")}},
};
INSTANTIATE_TEST_SUITE_P(Table, InMemory, ::testing::ValuesIn(kFolderCases), ByWhy());

class Noted : public dos::FolderWatcher {
 public:
  void Read(std::string_view name, std::string_view bytes) override { seen.push_back("read " + std::string(name) + " " + std::string(bytes)); }
  void Wrote(std::string_view name, std::string_view bytes) override { seen.push_back("wrote " + std::string(name) + " " + std::string(bytes)); }
  std::vector<std::string> seen;
};

TEST(InMemoryFolder, IsWatchedAndSharedByItsCopiesAndTouchesNoDisk) {
  GameFolderFixture disk;
  dos::GameFolder folder = dos::GameFolder::InMemory();
  EXPECT_TRUE(folder.inMemory());
  EXPECT_TRUE(folder.dir().empty());
  Noted noted;
  folder.Watch(&noted);
  folder.Write("TEMP.DAT", "1");
  // Asked for in another case on purpose: the watcher must be told the name as the caller spelled
  // it.
  EXPECT_EQ(folder.Read("temp.dat"), "1");
  EXPECT_EQ(noted.seen, (std::vector<std::string>{"wrote TEMP.DAT 1", "read temp.dat 1"}));
  // Written through the copy and read through the first folder, so only shared contents can give
  // "2".
  const dos::GameFolder copy = folder;
  copy.Write("TEMP.DAT", "2");
  EXPECT_EQ(folder.Read("TEMP.DAT"), "2") << "a copy is the same folder";
  EXPECT_FALSE(dos::GameFolder::InMemory().Exists("TEMP.DAT")) << "another is a folder of its own";
  // A relative path, so the test must start in a folder without a TEMP.DAT.
  EXPECT_FALSE(std::filesystem::exists("TEMP.DAT")) << "nothing in the current folder";
}

}  // namespace
}  // namespace zv::test
