#pragma once
// A drive C: folder made for one test, beside an "outside" folder that nothing may touch, on
// the virtual machine with an unbounded key buffer (a whole run's keys are pushed first).
//
// Trees are lists of entries, one a line: "Backups/" a folder, "Kelvane/Zorb/001LEV.DAT = L1"
// a file and its bytes, "... [H] = L1" a hidden one, "Backups -> ../outside" a link,
// "Zorb/x.DAT => outside/x.DAT" a second name of a file (the path from the test's folder).
#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/interpreter.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/virtual_machine.h"

namespace zv::test {

// The two places the hidden attribute is kept, for the tests that run with each.
struct StoreCase {
  const char* name;
  dos::HiddenStore store;
};
inline void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }
inline constexpr StoreCase kHiddenStores[] = {
    {"xattr", dos::HiddenStore::ExtendedAttribute},
    {"record", dos::HiddenStore::RecordFile},
};

class DriveTest : public VirtualMachineTest {
 protected:
  void SetUp() override;

  std::filesystem::path DrivePath() const { return folder_.path() / "drive"; }
  std::filesystem::path OutsidePath() const { return folder_.path() / "outside"; }

  void Make(const std::vector<std::string>& tree) const;
  void MakeOutside(const std::vector<std::string>& tree) const;
  std::vector<std::string> Tree() const;         // the drive, sorted
  std::vector<std::string> OutsideTree() const;  // the outside folder, sorted

  // The drive and its interpreter, with the current directory at `hostFolder` ("" the root).
  dos::CommandInterpreter& Shell(const std::string& hostFolder = "");
  std::string CurrentPath() { return drive_->DisplayPath(drive_->current()); }

  // Keys for the whole run: Type("abc") one key a character, Press(kKeyEnter) one key.
  void Type(const std::string& text);
  void Press(const std::string& key);

  // The screen's rows, blanks at the end of each taken off, empty rows at the end left out.
  std::vector<std::string> ScreenRows();
  std::string Row(int row);

  dos::HiddenStore store = dos::HiddenStore::ExtendedAttribute;

 private:
  void MakeIn(const std::filesystem::path& base, const std::vector<std::string>& tree) const;
  std::vector<std::string> TreeOf(const std::filesystem::path& base) const;

  GameFolderFixture folder_;
  std::unique_ptr<dos::Drive> drive_;
  std::unique_ptr<dos::CommandInterpreter> shell_;
};

// A shell that notes each command line before the interpreter runs it.
class RecordingShell : public dos::Shell {
 public:
  explicit RecordingShell(dos::Shell& inner) : inner_(inner) {}
  void Run(std::string_view line) override {
    commands.emplace_back(line);
    inner_.Run(line);
  }
  void WriteFile(std::string_view path, std::string_view bytes) override {
    commands.push_back("(write " + std::string(path) + ")");
    inner_.WriteFile(path, bytes);
  }
  void BeginShowing(std::string_view pattern) override {
    commands.push_back("(note " + std::string(pattern) + " shown)");
    inner_.BeginShowing(pattern);
  }
  void EndShowing() override {
    commands.push_back("(note gone)");
    inner_.EndShowing();
  }
  void HideWhatWasLeftShown() override {
    commands.push_back("(hide what was left shown)");
    inner_.HideWhatWasLeftShown();
  }
  std::vector<std::string> commands;

 private:
  dos::Shell& inner_;
};

}  // namespace zv::test
