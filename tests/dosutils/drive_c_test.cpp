// Where drive C: is, and the refusal when it cannot be told.
#include <gtest/gtest.h>

#include "platform/dos/drive_c.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

// One drive search: the variable's value and the current folder go in, and the folder expected as
// drive C: comes out. An empty `root` turns the expectation round, so the search must fail and say
// why.
struct DriveCCase {
  const char* why;
  // `std::nullopt` is a variable that is not set, and an empty string one that is set to nothing;
  // the table expects the same answer for both.
  std::optional<std::string> variable;  // "@" stands for the test's folder
  std::string current;                  // below the test's folder
  std::string root;                     // below the test's folder; empty: refused
};

// The refusals come in pairs: `c/Games` lies below a marked folder but is no game folder, while
// `home/Kelvane/Zorb` is a game folder with no marker above it. Neither sign is enough alone. A
// value in the variable is never passed over for the search: `@/missing` is refused although the
// current folder would lead to `c`.
const DriveCCase kCases[] = {
    {"the variable wins", "@", "anywhere/Kelvane/Zorb", "."},
    {"the variable names any folder, marked or not", "@/home", "c/Kelvane/Zorb", "home"},
    {"two above the game folder", std::nullopt, "c/Kelvane/Zorb", "c"},
    {"three above the one in Program Files", std::nullopt, "c/Program Files/Kelvane/Zorb", "c"},
    {"letter case does not matter", std::nullopt, "c/program files/KELVANE/zorb", "c"},
    {"an empty variable is as good as none", std::string(), "c/Kelvane/Zorb", "c"},
    {"any other folder is refused", std::nullopt, "c/Games", ""},
    {"a game folder by another name is refused", std::nullopt, "c/Kelvane/Zorbs", ""},
    {"a variable naming no folder is refused", "@/missing", "c/Kelvane/Zorb", ""},
    // The game unpacked into a home folder: the home folder is no drive C:.
    {"a folder without the marker is refused", std::nullopt, "home/Kelvane/Zorb", ""},
    {"a marker that is a link is refused", std::nullopt, "linked/Kelvane/Zorb", ""},
    {"a marker that is a folder is refused", std::nullopt, "folder/Program Files/Kelvane/Zorb", ""},
};

// All trees are built once and shared by the cases. Several current folders, such as `c/Program
// Files/Kelvane/Zorb`, are never created, so their answer must come from the path and the marker
// above it.
TEST(DriveCTest, FoundAsTheGameFolderSaysOrRefused) {
  GameFolderFixture folder;
  std::filesystem::create_directories(folder.path() / "c/Kelvane/Zorb");
  folder.Write(std::string("c/") + dos::kDriveMarkerName, dos::kDriveMarkerText);
  std::filesystem::create_directories(folder.path() / "home/Kelvane/Zorb");
  std::filesystem::create_directories(folder.path() / "linked/Kelvane/Zorb");
  // The link leads to the valid marker in `c`, so being a link is the one thing that can get it
  // refused.
  std::filesystem::create_symlink(folder.path() / "c" / dos::kDriveMarkerName, folder.path() / "linked" / dos::kDriveMarkerName);
  std::filesystem::create_directories(folder.path() / "folder/Program Files/Kelvane/Zorb");
  std::filesystem::create_directories(folder.path() / "folder" / dos::kDriveMarkerName);
  for (const DriveCCase& c : kCases) {
    std::optional<std::string> variable = c.variable;
    // Only the "@" is replaced: "@/home" becomes the test's folder followed by "/home". The test
    // for empty comes before the look at the first character.
    if (variable && !variable->empty() && (*variable)[0] == '@') *variable = folder.path().string() + variable->substr(1);
    dos::DriveCSearch search = dos::FindDriveC(variable, folder.path() / c.current);
    if (c.root.empty()) {
      EXPECT_FALSE(search.found()) << c.why;
      EXPECT_NE(search.refusal.find("ZORB_DRIVE_C"), std::string::npos) << c.why << ": " << search.refusal;
    } else {
      ASSERT_TRUE(search.found()) << c.why << ": " << search.refusal;
      // Compares the folders themselves and not their spelling, so a `root` of "." matches the
      // test's folder however the search writes it.
      EXPECT_TRUE(std::filesystem::equivalent(folder.path() / c.root, search.root)) << c.why << ": " << search.root;
    }
  }
}

}  // namespace
}  // namespace zv::test
