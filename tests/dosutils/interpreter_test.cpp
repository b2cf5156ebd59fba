// The command interpreter, command by command: what each line does to the drive, what it says
// on the screen, and where the current directory stands afterwards. Every case runs with the
// hidden attribute in extended attributes and again in the per-folder record.
#include <gtest/gtest.h>

#include "tests/dosutils/drive_fixture.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

// Runs command lines through the interpreter on a drive folder made for each test and compares the
// whole outcome: screen text, drive tree and current directory. A CommandCase holds the starting
// tree, the lines, the keys to type and the expected results, and CommandTest crosses the table
// with both hidden-attribute stores. The store is chosen first, then the tree made, the
// interpreter started, the keys queued and the lines run. HiddenLastsTest instead starts two
// interpreters in turn over one drive, to show that the attribute outlives the first.
struct CommandCase {
  const char* name;
  // Parent folders need no entry of their own here, but they do in after: "Backups/ZVMain/" alone
  // also gives "Backups/".
  std::vector<std::string> before;
  std::string start;  // the host folder the interpreter starts in
  std::vector<std::string> commands;
  std::string typed;  // keys for confirmations, "\r" for Enter
  // Rows from all the lines of the case together, without the blanks at their ends, so an empty
  // answer leaves "Are you sure (Y/N)?" with none after it. Empty rows further up count: a batch
  // file's echoed line has one above it.
  std::vector<std::string> screen;
  // The whole drive, so what a command must leave alone has to be listed too. The order goes by
  // character code: "Program Files/" comes before "Progra~1/", as m is below ~.
  std::vector<std::string> after;
  // In display form, which is upper case and keeps a short name: "Backups/ZVMain/" reads
  // C:\BACKUPS\ZVMAIN, and a folder entered as StartM~1 reads STARTM~1.
  std::string currentAfter;
};

// Stands above kCases because the table is built from it at program start, and objects in one file
// are initialized in the order they are written. As a std::string it can be joined to a literal
// with +.
const std::string kLevels = "Kelvane/Zorb/";

// In the DEL case typed as "yes\r\r", the first prompt gets yes and the second a bare Enter;
// neither is y, so A.DAT stays. In Go.BAT the first two lines are echoed, Echo off included; then
// Md C:\B runs silently and the second Md C:\A shows only its error. Echo off given as a line of
// its own does not last: the next echo still says ECHO is on.
const CommandCase kCases[] = {
    // MD
    {"md_makes_one_folder", {}, "", {"MD C:\\Backups"}, "", {}, {"Backups/"}, "C:\\"},
    {"md_existing_folder_in_any_case", {"BACKUPS/"}, "", {"Md C:\\Backups"}, "", {"Unable to create directory"}, {"BACKUPS/"}, "C:\\"},
    {"md_missing_parent", {}, "", {"MD C:\\Windows\\Temp"}, "", {"Unable to create directory"}, {}, "C:\\"},
    {"md_relative_to_current", {"Backups/"}, "Backups", {"MD Pack"}, "", {}, {"Backups/", "Backups/Pack/"}, "C:\\BACKUPS"},
    {"md_trailing_backslash_names_nothing_new", {"Backups/"}, "", {"MD C:\\Backups\\"}, "", {"Unable to create directory"}, {"Backups/"}, "C:\\"},
    // CD
    {"cd_without_blank", {"Backups/"}, "", {"cd\\Backups", "CD"}, "", {"C:\\BACKUPS"}, {"Backups/"}, "C:\\BACKUPS"},
    {"cd_missing_folder", {}, "", {"cd\\Backups"}, "", {"Invalid directory"}, {}, "C:\\"},
    {"cd_kept_between_lines", {"Backups/ZVMain/"}, "", {"cd\\Backups", "cd zvmain"}, "", {}, {"Backups/", "Backups/ZVMain/"}, "C:\\BACKUPS\\ZVMAIN"},
    {"cd_up", {"Backups/ZVMain/"}, "Backups/ZVMain", {"cd.."}, "", {}, {"Backups/", "Backups/ZVMain/"}, "C:\\BACKUPS"},
    {"cd_failed_stays", {"Backups/"}, "", {"cd\\Backups", "cd Nope"}, "", {"Invalid directory"}, {"Backups/"}, "C:\\BACKUPS"},
    {"cd_other_drive", {}, "", {"cd D:\\"}, "", {"Invalid drive specification"}, {}, "C:\\"},
    // COPY
    {"copy_wildcard_lists_and_counts",
     {"Backups/P/", kLevels + "001LEV.DAT = L1", kLevels + "002lev.dat = L2", kLevels + "TEMP.DAT = T"}, kLevels,
     {"Copy *lev.DAT C:\\Backups\\P"}, "",
     {"001LEV.DAT", "002lev.dat", "        2 file(s) copied"},
     {"Backups/", "Backups/P/", "Backups/P/001LEV.DAT = L1", "Backups/P/002lev.dat = L2", "Kelvane/", "Kelvane/Zorb/",
      kLevels + "001LEV.DAT = L1", kLevels + "002lev.dat = L2", kLevels + "TEMP.DAT = T"},
     "C:\\KELVANE\\ZORB"},
    {"copy_skips_hidden_files",
     {"Backups/", kLevels + "001LEV.DAT [H] = L1"}, kLevels, {"Copy *lev.DAT C:\\Backups"}, "",
     {"File not found - *lev.DAT", "        0 file(s) copied"},
     {"Backups/", "Kelvane/", "Kelvane/Zorb/", kLevels + "001LEV.DAT [H] = L1"}, "C:\\KELVANE\\ZORB"},
    {"copy_to_missing_folder_never_makes_a_file",
     {"Backups/001LEV.DAT = L1", "Kelvane/"}, "Backups", {"Copy *Lev.DAT C:\\Kelvane\\Zorb"}, "",
     {"Path not found", "        0 file(s) copied"},
     {"Backups/", "Backups/001LEV.DAT = L1", "Kelvane/"}, "C:\\BACKUPS"},
    {"copy_to_missing_parent",
     {"Backups/001LEV.DAT = L1"}, "Backups", {"Copy *Lev.DAT C:\\Progra~1\\Kelvane\\Zorb"}, "",
     {"Path not found", "        0 file(s) copied"}, {"Backups/", "Backups/001LEV.DAT = L1"}, "C:\\BACKUPS"},
    {"copy_replaces_any_case_and_keeps_hidden",
     {"Backups/001LEV.DAT = NEW", kLevels + "001lev.dat [H] = OLD"}, "Backups", {"Copy *Lev.DAT C:\\Kelvane\\Zorb"}, "",
     {"001LEV.DAT", "        1 file(s) copied"},
     {"Backups/", "Backups/001LEV.DAT = NEW", "Kelvane/", "Kelvane/Zorb/", kLevels + "001lev.dat [H] = NEW"}, "C:\\BACKUPS"},
    {"copy_onto_itself_keeps_the_file",
     {kLevels + "001LEV.DAT = L1"}, kLevels, {"Copy *lev.dat C:\\Kelvane\\Zorb"}, "",
     {"001LEV.DAT", "File cannot be copied onto itself", "        0 file(s) copied"},
     {"Kelvane/", "Kelvane/Zorb/", kLevels + "001LEV.DAT = L1"}, "C:\\KELVANE\\ZORB"},
    {"copy_one_file_to_a_new_name", {"a.txt = A"}, "", {"COPY a.txt b.txt"}, "", {"        1 file(s) copied"},
     {"a.txt = A", "b.txt = A"}, "C:\\"},
    {"copy_no_match", {"Backups/"}, "", {"Copy *lev.DAT C:\\Backups"}, "",
     {"File not found - *lev.DAT", "        0 file(s) copied"}, {"Backups/"}, "C:\\"},
    // ATTRIB
    {"attrib_hides_and_shows_by_wildcard",
     {kLevels + "001LEV.DAT = L1", kLevels + "TEMP.DAT = T"}, kLevels, {"Attrib +h *lev.dat", "ATTRIB"}, "",
     {"    H      C:\\KELVANE\\ZORB\\001LEV.DAT", "           C:\\KELVANE\\ZORB\\TEMP.DAT"},
     {"Kelvane/", "Kelvane/Zorb/", kLevels + "001LEV.DAT [H] = L1", kLevels + "TEMP.DAT = T"}, "C:\\KELVANE\\ZORB"},
    {"attrib_shows_hidden_files_by_short_name",
     {"Program Files/Kelvane/Zorb/001LEV.DAT [H] = L1", "Program Files/Kelvane/Zorb/zorb [H] = Z"}, "",
     {"Attrib -H C:\\Progra~1\\Kelvane\\Zorb\\*.*"}, "", {},
     {"Program Files/", "Program Files/Kelvane/", "Program Files/Kelvane/Zorb/", "Program Files/Kelvane/Zorb/001LEV.DAT = L1",
      "Program Files/Kelvane/Zorb/zorb = Z"},
     "C:\\"},
    {"attrib_no_match", {}, "", {"Attrib +h *lev.dat"}, "", {"File not found - *lev.dat"}, {}, "C:\\"},
    // DEL
    {"del_star_dot_takes_files_without_extension",
     {"X/README = R", "X/zorb = Z", "X/A.DAT = A"}, "", {"Del C:\\X\\*."}, "", {}, {"X/", "X/A.DAT = A"}, "C:\\"},
    {"del_all_asks_and_deletes_on_y",
     {"X/A.DAT = A", "X/B = B", "X/H.DAT [H] = H"}, "", {"Del C:\\X\\*.*"}, "y\r",
     {"All files in directory will be deleted!", "Are you sure (Y/N)? y"}, {"X/", "X/H.DAT [H] = H"}, "C:\\"},
    {"del_all_keeps_files_on_n",
     {"X/A.DAT = A"}, "", {"Del C:\\X\\*.*"}, "n\r",
     {"All files in directory will be deleted!", "Are you sure (Y/N)? n"}, {"X/", "X/A.DAT = A"}, "C:\\"},
    {"del_all_keeps_files_on_other_answers",
     {"X/A.DAT = A"}, "", {"Del C:\\X\\*.*", "Del C:\\X\\*.*"}, "yes\r\r",
     {"All files in directory will be deleted!", "Are you sure (Y/N)? yes", "All files in directory will be deleted!",
      "Are you sure (Y/N)?"},
     {"X/", "X/A.DAT = A"}, "C:\\"},
    {"del_no_match", {"X/"}, "X", {"Del *.txt"}, "", {"File not found"}, {"X/"}, "C:\\X"},
    {"del_missing_folder", {}, "", {"Del C:\\Backups\\*.*"}, "", {"Path not found"}, {}, "C:\\"},
    // RD
    {"rd_empty_folder", {"Backups/"}, "", {"RD  C:\\Backups"}, "", {}, {}, "C:\\"},
    {"rd_folder_with_hidden_file",
     {"Backups/A [H] = A"}, "", {"RD  C:\\Backups"}, "",
     {"Invalid path, not directory,", "or directory not empty"}, {"Backups/", "Backups/A [H] = A"}, "C:\\"},
    {"rd_missing_folder", {}, "", {"RD  C:\\Backups"}, "", {"Invalid path, not directory,", "or directory not empty"}, {}, "C:\\"},
    {"rd_after_files_were_hidden_and_deleted",
     {"Backups/A = A"}, "", {"Attrib +h C:\\Backups\\A", "Attrib -h C:\\Backups\\A", "Del C:\\Backups\\A", "RD C:\\Backups"}, "",
     {}, {}, "C:\\"},
    {"rd_never_the_root", {}, "", {"RD C:\\"}, "", {"Invalid path, not directory,", "or directory not empty"}, {}, "C:\\"},
    // ECHO, batch files, unknown commands
    {"echo_text", {}, "", {"ECHO hello there", "Echo off", "echo"}, "", {"hello there", "ECHO is on"}, {}, "C:\\"},
    {"batch_echoes_until_echo_off",
     {"Windows/Temp/Go.BAT = Md C:\\A\r\nEcho off\r\nMd C:\\B\r\nMd C:\\A\r\n"}, "", {"C:\\Windows\\Temp\\Go"}, "",
     {"", "C:\\>Md C:\\A", "", "C:\\>Echo off", "Unable to create directory"},
     {"A/", "B/", "Windows/", "Windows/Temp/", "Windows/Temp/Go.BAT = Md C:\\A\r\nEcho off\r\nMd C:\\B\r\nMd C:\\A\r\n"}, "C:\\"},
    {"batch_by_relative_name_in_any_case", {"go.bat = echo off\r\nMD X\r\n"}, "", {"GO"}, "", {"", "C:\\>echo off"},
     {"X/", "go.bat = echo off\r\nMD X\r\n"}, "C:\\"},
    {"unknown_commands", {"run.exe = x"}, "", {"DIR", "FORMAT C:", "C:\\Windows\\Temp\\Missing", "run"}, "",
     {"Bad command or file name", "Bad command or file name", "Bad command or file name", "Bad command or file name"},
     {"run.exe = x"}, "C:\\"},
    // Short names and links inside the drive
    {"short_name_reaches_long_name", {"Windows/Start Menu/Zorb/"}, "", {"cd \\Windows\\StartM~1\\Zorb", "MD Game"}, "", {},
     {"Windows/", "Windows/Start Menu/", "Windows/Start Menu/Zorb/", "Windows/Start Menu/Zorb/Game/"},
     "C:\\WINDOWS\\STARTM~1\\ZORB"},
    {"exact_name_before_alias", {"Progra~1/", "Program Files/"}, "", {"MD C:\\Progra~1\\X"}, "", {},
     {"Program Files/", "Progra~1/", "Progra~1/X/"}, "C:\\"},
    {"link_inside_the_drive_is_followed", {"Kelvane/Zorb/", "Games -> Kelvane"}, "", {"cd\\Games\\Zorb", "MD Saves"}, "", {},
     {"Games -> Kelvane", "Kelvane/", "Kelvane/Zorb/", "Kelvane/Zorb/Saves/"}, "C:\\GAMES\\ZORB"},
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandTest : public DriveTest, public ::testing::WithParamInterface<std::tuple<CommandCase, StoreCase>> {};

TEST_P(CommandTest, DoesWhatDosDoes) {
  const CommandCase& c = std::get<0>(GetParam());
  // Set before Make and Shell: neither takes a store as an argument, and the fixture's member
  // starts as extended attributes, so setting it later could leave the record cases prepared with
  // the wrong store.
  store = std::get<1>(GetParam()).store;
  Make(c.before);
  dos::CommandInterpreter& shell = Shell(c.start);
  // Queued before the first Run, since Run returns only when its line is done and no other thread
  // here could type the answer.
  Type(c.typed);
  // One interpreter takes all the lines, so each starts in the folder the one before left:
  // cd\Backups and then cd zvmain end in C:\BACKUPS\ZVMAIN.
  for (const std::string& command : c.commands) shell.Run(command);
  EXPECT_EQ(ScreenRows(), c.screen);
  // One expected tree serves both stores: a hidden file is marked [H] either way, and the
  // per-folder record has no entry of its own.
  EXPECT_EQ(Tree(), c.after);
  EXPECT_EQ(CurrentPath(), c.currentAfter);
  EXPECT_TRUE(machine().keys.Empty()) << "a confirmation was not asked for";
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::ValuesIn(kHiddenStores)),
                         [](const auto& caseInfo) {
                           // googletest accepts only letters, digits and underscores here and
                           // needs each name to be unique, so a new row needs its own name in that
                           // form. The row cd_up runs as cd_up_xattr and cd_up_record.
                           return std::string(std::get<0>(caseInfo.param).name) + "_" + std::get<1>(caseInfo.param).name;
                         });

// The hidden attribute is kept on the drive, not in the interpreter: the next program sees it.
class HiddenLastsTest : public DriveTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(HiddenLastsTest, IntoTheNextProgram) {
  store = GetParam().store;
  Make({"Backups/", "Kelvane/Zorb/001LEV.DAT = L1"});
  // The returned reference is used at once and not kept: the fixture holds a single interpreter,
  // and the next Shell call replaces it.
  Shell("Kelvane/Zorb").Run("Attrib +h *lev.dat");
  dos::CommandInterpreter& next = Shell("Kelvane/Zorb");  // a new drive and interpreter
  // Finds nothing, as COPY skips hidden files; had the mark gone with the first interpreter, this
  // would copy 001LEV.DAT.
  next.Run("Copy *lev.dat C:\\Backups");
  // An interpreter must also be able to clear a mark it did not set, or the last COPY would find
  // nothing either.
  next.Run("Attrib -h *lev.dat");
  next.Run("Copy *lev.dat C:\\Backups");
  // The first two rows come from the COPY before the mark is cleared, the other two from the one
  // after it; the ATTRIB lines print nothing. The parentheses around the vector keep the macro
  // from splitting its list at the commas.
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{"File not found - *lev.dat", "        0 file(s) copied", "001LEV.DAT",
                                                    "        1 file(s) copied"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, HiddenLastsTest, ::testing::ValuesIn(kHiddenStores), ByName());

}  // namespace
}  // namespace zv::test
