// Nothing outside the drive folder is ever read, written or deleted: not through a link that
// leads out of the drive, not through "..", and not when there is no drive folder at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "platform/files/game_folder.h"
#include "tests/dosutils/drive_fixture.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

const std::vector<std::string> kDrive = {
    "Kelvane/Zorb/001LEV.DAT [H] = L1",
    "Kelvane/Zorb/TEMP.DAT = T",
    "Kelvane/Zorb/secret.DAT -> ../../../outside/secret.DAT",  // a file outside
    "Backups -> ../outside",                                   // a folder outside
    "Windows/",
};
const std::vector<std::string> kOutside = {
    "secret.DAT = S",
    "shared.DAT = H",  // also named inside the drive, as Kelvane\Zorb\shared.DAT
    "evil.BAT = MD C:\\Hacked\r\n",
    "sub/x.DAT = X",
};

struct EscapeCase {
  const char* name;
  std::vector<std::string> commands;
  std::string typed;
  std::vector<std::string> screen;
};

const EscapeCase kCases[] = {
    // A link to a folder outside the drive is no way in.
    {"del_through_link", {"Del C:\\Backups\\*.*"}, "", {"Access denied"}},
    {"rd_of_link", {"RD  C:\\Backups"}, "", {"Invalid path, not directory,", "or directory not empty"}},
    {"attrib_through_link", {"Attrib +h C:\\Backups\\*.*"}, "", {"Access denied - C:\\Backups\\*.*"}},
    {"copy_from_link", {"Copy C:\\Backups\\*.* C:\\Windows"}, "", {"Access denied", "        0 file(s) copied"}},
    {"copy_into_link", {"Copy TEMP.DAT C:\\Backups"}, "", {"Access denied", "        0 file(s) copied"}},
    {"cd_into_link", {"cd\\Backups"}, "", {"Invalid directory"}},
    {"md_in_link", {"MD C:\\Backups\\X"}, "", {"Unable to create directory"}},
    {"batch_through_link", {"C:\\Backups\\evil"}, "", {"Bad command or file name"}},
    // A link to a file outside is never read, written, deleted or changed.
    {"del_all_leaves_link", {"Del *.*"}, "y\r", {"All files in directory will be deleted!", "Are you sure (Y/N)? y"}},
    {"copy_from_file_link", {"Copy secret.DAT C:\\Windows"}, "", {"File not found - secret.DAT", "        0 file(s) copied"}},
    {"copy_onto_file_link", {"Copy TEMP.DAT secret.DAT"}, "", {"Access denied", "        0 file(s) copied"}},
    {"attrib_all_leaves_link", {"Attrib +h *.*", "Attrib -h *.*"}, "", {}},
    // A second name of an outside file: only the name inside the drive is used.
    {"hide_second_name", {"Attrib +h shared.DAT", "Attrib shared.DAT"}, "", {"    H      C:\\KELVANE\\ZORB\\SHARED.DAT"}},
    {"copy_onto_second_name", {"Copy TEMP.DAT shared.DAT"}, "", {"        1 file(s) copied"}},
    {"del_second_name", {"Del shared.DAT"}, "", {}},
    // ".." never climbs above C:\.
    {"cd_above_root", {"cd ..\\..\\.."}, "", {"Invalid directory"}},
    {"copy_from_above_root", {"Copy C:\\..\\outside\\secret.DAT C:\\Windows"}, "", {"Access denied", "        0 file(s) copied"}},
    {"copy_to_above_root", {"Copy TEMP.DAT ..\\..\\..\\outside"}, "", {"Access denied", "        0 file(s) copied"}},
    {"del_above_root", {"Del ..\\..\\..\\outside\\*.*"}, "", {"Access denied"}},
    {"attrib_above_root", {"Attrib +h \\..\\outside\\secret.DAT"}, "", {"Access denied - \\..\\outside\\secret.DAT"}},
    {"md_above_root", {"MD C:\\..\\escape"}, "", {"Unable to create directory"}},
    {"rd_above_root", {"RD ..\\..\\..\\outside\\sub"}, "", {"Invalid path, not directory,", "or directory not empty"}},
    {"batch_above_root", {"C:\\..\\outside\\evil"}, "", {"Bad command or file name"}},
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeTest : public DriveTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, LeavesEverythingOutsideUntouched) {
  const EscapeCase& c = GetParam();
  Make(kDrive);
  MakeOutside(kOutside);
  Make({"Kelvane/Zorb/shared.DAT => outside/shared.DAT"});
  const std::vector<std::string> outside = OutsideTree();
  dos::CommandInterpreter& shell = Shell("Kelvane/Zorb");
  Type(c.typed);
  for (const std::string& command : c.commands) shell.Run(command);
  EXPECT_EQ(ScreenRows(), c.screen);
  EXPECT_EQ(OutsideTree(), outside);
  EXPECT_TRUE(std::filesystem::is_symlink(DrivePath() / "Backups"));
  EXPECT_TRUE(std::filesystem::is_symlink(DrivePath() / "Kelvane/Zorb/secret.DAT"));
  EXPECT_FALSE(std::filesystem::exists(DrivePath() / "Hacked"));
  EXPECT_TRUE(machine().keys.Empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, EscapeTest, ::testing::ValuesIn(kCases), ByName());

TEST_F(EscapeTest, FileIsNeverWrittenOutside) {
  Make(kDrive);
  MakeOutside(kOutside);
  const std::vector<std::string> outside = OutsideTree();
  dos::CommandInterpreter& shell = Shell("Kelvane/Zorb");
  for (const char* path : {"C:\\Backups\\Remove.BAT", "C:\\..\\outside\\Remove.BAT", "secret.DAT", "D:\\Remove.BAT"}) {
    EXPECT_THROW(shell.WriteFile(path, "Echo off\r\n"), dos::FileError) << path;
  }
  EXPECT_EQ(OutsideTree(), outside);
}

// Files the interpreter writes or reads in passing, its own (a copy in progress, the
// hidden-attribute record) and a second name of an outside file: a link of such a name out
// of the drive is never followed, and the outside file is never changed.
struct InPassingCase {
  const char* name;
  dos::HiddenStore store;
  std::string linkName;  // in C:\Kelvane\Zorb, leading to outside\victim.txt; "{pid}" this process
  std::vector<std::string> commands;
  std::vector<std::string> screen;
};

const InPassingCase kInPassingCases[] = {
    {"copy_in_progress", dos::HiddenStore::ExtendedAttribute, ".zorb-dos-new-{pid}", {"Copy TEMP.DAT x.DAT"}, {"        1 file(s) copied"}},
    {"record_being_written", dos::HiddenStore::RecordFile, ".zorb-dos-hidden.new", {"Attrib +h *lev.dat"}, {}},
    {"record_of_a_second_name", dos::HiddenStore::ExtendedAttribute, ".zorb-dos-hidden.new", {"Attrib +h shared.DAT"}, {}},
    // The outside file would hide 001LEV.DAT from the copy.
    {"record_being_read", dos::HiddenStore::RecordFile, ".zorb-dos-hidden", {"Copy *lev.dat C:\\Windows"}, {"001LEV.DAT", "        1 file(s) copied"}},
    // Its attribute is the outside file's too: the name inside gets a plain file of its own.
    {"unhide_a_second_name", dos::HiddenStore::ExtendedAttribute, "", {"Attrib -h shared.DAT", "Attrib shared.DAT"},
     {"           C:\\KELVANE\\ZORB\\SHARED.DAT"}},
};

void PrintTo(const InPassingCase& c, std::ostream* os) { *os << c.name; }

class InPassingTest : public DriveTest, public ::testing::WithParamInterface<InPassingCase> {};

TEST_P(InPassingTest, LeavesEverythingOutsideUntouched) {
  const InPassingCase& c = GetParam();
  store = c.store;
  MakeOutside({"victim.txt = 001LEV.DAT\nTEMP.DAT\n", "shared.DAT [H] = H"});
  std::string linkName = c.linkName;
  if (std::size_t pid = linkName.find("{pid}"); pid != std::string::npos) linkName.replace(pid, 5, std::to_string(::getpid()));
  Make({"Kelvane/Zorb/001LEV.DAT = L1", "Kelvane/Zorb/TEMP.DAT = T", "Windows/",
        "Kelvane/Zorb/shared.DAT => outside/shared.DAT"});
  if (!linkName.empty()) Make({"Kelvane/Zorb/" + linkName + " -> ../../../outside/victim.txt"});
  const std::vector<std::string> outside = OutsideTree();
  dos::CommandInterpreter& shell = Shell("Kelvane/Zorb");
  for (const std::string& command : c.commands) shell.Run(command);
  EXPECT_EQ(ScreenRows(), c.screen);
  EXPECT_EQ(OutsideTree(), outside);
}

INSTANTIATE_TEST_SUITE_P(Files, InPassingTest, ::testing::ValuesIn(kInPassingCases), ByName());

// Without a drive folder the utilities refuse before they touch anything, terminal included.
struct RefusalCase {
  const char* program;
  const char* environment;  // what stands before the program on the command line
};

const RefusalCase kRefusals[] = {
    {"wadutil", "env -u ZORB_DRIVE_C"},
    {"remover", "env -u ZORB_DRIVE_C"},
    {"wadutil", "env ZORB_DRIVE_C=/nonexistent/zorb-drive"},
    {"remover", "env ZORB_DRIVE_C=/nonexistent/zorb-drive"},
};

TEST(UtilityRefusalTest, NoDriveFolderNoChange) {
  for (const RefusalCase& c : kRefusals) {
    GameFolderFixture folder;
    folder.Write("Remove.BAT", "keep");
    std::filesystem::create_directories(folder.path() / "Games");
    folder.Write("Games/001LEV.DAT", "L1");
    const auto before = folder.Snapshot();
    std::string command = "cd '" + (folder.path() / "Games").string() + "' && " + c.environment + " '" ZV_BUILD_DIR "/programs/" +
                          c.program + "' </dev/null 2>&1; echo \"status=$?\"";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
      ::pclose(pipe);
    }
    EXPECT_NE(output.find("ZORB_DRIVE_C"), std::string::npos) << c.program << ": " << output;
    EXPECT_NE(output.find("status=2"), std::string::npos) << c.program << ": " << output;
    EXPECT_EQ(folder.Snapshot(), before) << c.program;
  }
}

// The game unpacked into a home folder and a utility started in it without ZORB_DRIVE_C: the
// home folder is not taken for drive C:, and the remover deletes nothing of it.
TEST(UtilityRefusalTest, HomeFolderIsNoDriveC) {
  for (const char* program : {"remover", "wadutil"}) {
    GameFolderFixture home;
    std::filesystem::create_directories(home.path() / "Backups");
    std::filesystem::create_directories(home.path() / "Kelvane/Zorb");
    home.Write("Backups/taxes-2025.pdf", "T");
    home.Write("Kelvane/Zorb/001LEV.DAT", "L1");
    const auto before = home.Snapshot();
    ASSERT_EQ(before.count("Backups/taxes-2025.pdf"), 1u);
    // "y", "y", a key: every answer the remover asks for, should it start.
    std::string command = "cd '" + (home.path() / "Kelvane/Zorb").string() + "' && printf 'y\\ry\\rx' | env -u ZORB_DRIVE_C '" ZV_BUILD_DIR
                          "/programs/" + std::string(program) + "' 2>&1; echo \"status=$?\"";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
      ::pclose(pipe);
    }
    EXPECT_NE(output.find("ZORB_DRIVE_C"), std::string::npos) << program << ": " << output;
    EXPECT_NE(output.find("status=2"), std::string::npos) << program << ": " << output;
    EXPECT_EQ(home.Snapshot(), before) << program;
  }
}

}  // namespace
}  // namespace zv::test
