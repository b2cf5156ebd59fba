// The game as a player has it once installed: cmake --install into a folder of the test's own
// (DESTDIR), the installed zorb started from the PATH on a pseudo-terminal with a fresh home,
// a level played, the options changed, the game quit; then every file is where it belongs:
// the player's drive C: in the data folder, the launcher's settings in the settings folder,
// nothing else in the home folder and nothing under the prefix changed. A newer game installed
// over it keeps the player's saves, settings, demos and changed levels.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/hidden_attribute.h"
#include "tests/support/child_run.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/terminal/program_on_pty.h"
#include "tests/terminal/pty_terminal.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

constexpr char kDown[] = "\x1b[B";
constexpr char kRight[] = "\x1b[C";
constexpr char kLeft[] = "\x1b[D";

// Every entry under `root`: its kind and mode, and its bytes or where it links to.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    std::string what = std::to_string(info.st_mode);
    if (S_ISLNK(info.st_mode)) what += " -> " + fs::read_symlink(entry.path()).string();
    if (S_ISREG(info.st_mode)) what += " " + ReadAll(entry.path());
    tree[fs::relative(entry.path(), root).string()] = what;
  }
  return tree;
}

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home());
    fs::create_directories(root.path() / "tmp");
    Install();
  }
  fs::path dest() const { return root.path() / "dest"; }
  fs::path prefix() const { return dest() / "usr"; }
  fs::path home() const { return root.path() / "home"; }
  fs::path drive() const { return home() / ".local/share/zorbs-voyra/drive-c"; }
  fs::path game() const { return drive() / "Kelvane/Zorb"; }
  fs::path settings() const { return home() / ".config/zorbs-voyra"; }

  void Install() const {
    const ChildEnd end =
        RunChild("/bin/sh", {"-c", "exec \"$0\" --install \"$1\" --prefix /usr >/dev/null", ZV_CMAKE, ZV_BUILD_DIR},
                 root.path(), {"DESTDIR=" + dest().string()});
    ASSERT_EQ(end.status, 0) << end.errors;
    ASSERT_TRUE(fs::is_symlink(prefix() / "games/zorb"));
  }

  // The installed zorb by its link on the PATH, started in the home folder as a desktop would,
  // with a fresh environment and `env` on top.
  void Start(const std::vector<std::string>& env = {}) {
    ProgramStart start;
    start.env = {"HOME=" + home().string(), "PATH=" + (prefix() / "games").string() + ":/usr/bin:/bin",
                 "TMPDIR=" + (root.path() / "tmp").string()};
    start.env.insert(start.env.end(), env.begin(), env.end());
    program_.reset();
    program_.emplace(pty, (prefix() / "games/zorb").string(), home(), start);
  }
  bool WaitFor(const std::string& text) { return program_->ShowsSoon(text); }
  // The menu's item `item` chosen with the arrows, as a player does, and picked.
  bool Choose(const std::string& item) {
    const std::string marker = "\u25BA ";
    if (!WaitFor(marker)) return false;
    for (int tries = 0; tries < 16; ++tries) {
      pty.TakeArrived(50);
      if (program_->Shows(marker + item)) {
        pty.Type("\r");
        return true;
      }
      // The marker moves down a line (or round to the top) before the next look.
      const int was = RowOf(marker);
      pty.Type(kDown);
      program_->Until([&] { return RowOf(marker) != was; });
    }
    return false;
  }
  int ExitStatus() { return program_->Ended() ? program_->Status() : -1; }
  // The row showing `text` now, or 0.
  int RowOf(const std::string& text) const {
    for (int row = 1; row <= pty.Rows(); ++row) {
      if (pty.Row(row).find(text) != std::string::npos) return row;
    }
    return 0;
  }
  // Every file of the home folder but the temporary folder the test gave.
  std::vector<std::string> HomeFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(home())) {
      if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), home()).string());
    }
    return files;
  }

  GameFolderFixture root;
  PtyTerminal pty;
  std::optional<ProgramOnPty> program_;
};

TEST_F(InstalledGame, KeepsThePlayersFilesInTheirOwnFoldersAndNothingUnderThePrefix) {
  const auto installed = Tree(dest());
  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  pty.Type("\r");  // New Game: world 1, played until Esc and the pause dialog's Yes
  ASSERT_TRUE(WaitFor("Time:"));
  pty.Type("\x1b");
  ASSERT_TRUE(WaitFor("Paused"));
  pty.Type(std::string(kRight) + "\r");
  ASSERT_TRUE(WaitFor("GAME OVER"));
  pty.Type(" ");
  ASSERT_TRUE(Choose("Options"));
  ASSERT_TRUE(WaitFor("\u25BA Music:   ON"));
  pty.Type("\r");  // music off: the game's Settings.CFG
  ASSERT_TRUE(WaitFor("Music:   OFF"));
  pty.Type(std::string(kDown) + kLeft);  // its volume down a tenth: the launcher's own settings
  ASSERT_TRUE(WaitFor("Music volume:   90 %"));
  ASSERT_TRUE(Choose("Done"));
  ASSERT_TRUE(Choose("Quit"));
  ASSERT_EQ(ExitStatus(), 0);

  EXPECT_EQ(Tree(dest()), installed) << "nothing under the prefix changed";
  EXPECT_TRUE(fs::is_regular_file(drive() / ".zorb-dos-drive"));
  EXPECT_EQ(ReadAll(game() / "001LEV.DAT"), ReadAll(prefix() / "share/zorbs-voyra/001LEV.DAT"));
  EXPECT_TRUE(dos::HiddenAttributes().IsHidden(game() / "001LEV.DAT"));
  EXPECT_TRUE(fs::is_regular_file(drive() / "Backups/ZVMain/010LEV.DAT"));
  EXPECT_NE(ReadAll(game() / "Settings.CFG").find("OFF"), std::string::npos);
  EXPECT_NE(ReadAll(settings() / "Launcher.CFG").find("music-volume=90"), std::string::npos);
  EXPECT_FALSE(fs::exists(game() / "Launcher.CFG")) << "the launcher's settings are not in the game folder";
  int demos = 0;
  for (const auto& entry : fs::directory_iterator(game() / "Demos")) demos += entry.path().extension() == ".zvdemo";
  EXPECT_EQ(demos, 1) << "the level was recorded in the player's game folder";
  for (const std::string& file : HomeFiles()) {
    EXPECT_TRUE(file.rfind(".local/share/zorbs-voyra/drive-c/", 0) == 0 || file == ".config/zorbs-voyra/Launcher.CFG")
        << file << " is where no file of the game belongs";
  }

  // The player has saved a game and restored a level of their own; a newer game is installed
  // over this one, with a world 3 of its own.
  const std::string save = "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n";
  std::ofstream(game() / "File-A", std::ios::binary) << save;
  std::ofstream(game() / "002LEV.DAT", std::ios::binary) << "my own world two";
  Install();
  const fs::path newer = prefix() / "share/zorbs-voyra/003LEV.DAT";
  const std::string world3 = ReadAll(newer) + "newer";
  fs::remove(newer);
  std::ofstream(newer, std::ios::binary) << world3;
  const auto upgraded = Tree(dest());
  const std::string settingsBefore = ReadAll(game() / "Settings.CFG");

  Start();
  ASSERT_TRUE(WaitFor("Main Menu"));
  ASSERT_TRUE(Choose("Load Game"));
  ASSERT_TRUE(WaitFor("File-A  Ann")) << "the saved game is there after the upgrade";
  pty.Type("\x1b");
  ASSERT_TRUE(Choose("Quit"));
  ASSERT_EQ(ExitStatus(), 0);
  EXPECT_EQ(Tree(dest()), upgraded) << "nothing under the prefix changed";
  EXPECT_EQ(ReadAll(game() / "File-A"), save);
  EXPECT_EQ(ReadAll(game() / "002LEV.DAT"), "my own world two");
  EXPECT_EQ(ReadAll(game() / "003LEV.DAT"), world3) << "the newer game's world 3 is staged";
  EXPECT_EQ(ReadAll(drive() / "Backups/ZVMain/003LEV.DAT"), world3);
  EXPECT_EQ(ReadAll(game() / "Settings.CFG"), settingsBefore);
  EXPECT_NE(ReadAll(settings() / "Launcher.CFG").find("music-volume=90"), std::string::npos);
  demos = 0;
  for (const auto& entry : fs::directory_iterator(game() / "Demos")) demos += entry.path().extension() == ".zvdemo";
  EXPECT_EQ(demos, 1) << "the demo is kept";
}

TEST_F(InstalledGame, FindsThePlayersFoldersWhereXdgSaysThemToBe) {
  const fs::path data = root.path() / "data", config = root.path() / "config";
  Start({"XDG_DATA_HOME=" + data.string(), "XDG_CONFIG_HOME=" + config.string()});
  ASSERT_TRUE(WaitFor("Main Menu"));
  ASSERT_TRUE(Choose("Quit"));
  ASSERT_EQ(ExitStatus(), 0);
  EXPECT_TRUE(fs::is_regular_file(data / "zorbs-voyra/drive-c/Kelvane/Zorb/STAGED.LST"));
  EXPECT_TRUE(fs::is_directory(config / "zorbs-voyra"));
  EXPECT_TRUE(HomeFiles().empty());
}

// An answer stages nothing; a pack command works on the player's own drive, staged first, and
// on the file named where the player stands.
TEST_F(InstalledGame, AnswersStageNothingAndPackCommandsUseThePlayersDrive) {
  const fs::path zorb = prefix() / "games/zorb";
  const std::vector<std::string> env = {"HOME=" + home().string(), "XDG_DATA_HOME", "XDG_CONFIG_HOME", "ZORB_DRIVE_C"};
  for (const char* answer : {"--version", "--help"}) {
    const ChildEnd end = RunChild(zorb, {answer}, home(), env);
    EXPECT_EQ(end.status, 0) << answer << ": " << end.errors;
  }
  EXPECT_TRUE(fs::is_empty(home())) << "no folder made for an answer";

  const ChildEnd exported = RunChild(zorb, {"--export-pack", "ZVMain", "main.zvpack"}, home(), env);
  ASSERT_EQ(exported.status, 0) << exported.errors;
  EXPECT_NE(ReadAll(home() / "main.zvpack").find("001LEV.DAT"), std::string::npos) << "the pack, where the player stood";
  EXPECT_TRUE(fs::is_regular_file(drive() / ".zorb-dos-drive")) << "from the player's own drive";
}

TEST_F(InstalledGame, RefusesALinkInPlaceOfThePlayersFolderAndWritesNothingThrough) {
  const fs::path outside = root.path() / "outside";
  fs::create_directories(outside);
  fs::create_directories(home() / ".local/share");
  fs::create_directory_symlink(outside, home() / ".local/share/zorbs-voyra");
  const ChildEnd end =
      RunChild(prefix() / "games/zorb", {}, home(), {"HOME=" + home().string(), "XDG_DATA_HOME", "ZORB_DRIVE_C"});
  EXPECT_EQ(end.status, 1);
  EXPECT_NE(end.errors.find(".local/share/zorbs-voyra: a link, not a folder: not followed"), std::string::npos)
      << end.errors;
  EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
}  // namespace zv::test
