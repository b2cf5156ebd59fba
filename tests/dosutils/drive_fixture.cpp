/*
 * Turns lists of text entries into real folders, files and links on the host, and reads such
 * folders back into sorted lists of the same notation, so that a test can compare a tree before
 * and after its commands. A test sets `store` first, makes its trees, asks for a shell, pushes its
 * keys and only then runs commands. The screen and the keys belong to the virtual machine, so they
 * outlast a shell that is replaced by a second one.
 */
#include "tests/dosutils/drive_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/dos/hidden_attribute.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/screen/screen_dump.h"

namespace zv::test {
namespace {

// Room for the keys of a whole test, since they are all pushed before the first command runs.
constexpr std::size_t kKeysPerRun = 4096;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

// Both folders exist even if a test puts nothing in them, because listing a missing folder would
// throw.
void DriveTest::SetUp() {
  VirtualMachineTest::SetUp();
  machine().keys = dos::KeyBuffer(kKeysPerRun, kKeysPerRun);
  std::filesystem::create_directories(DrivePath());
  std::filesystem::create_directories(OutsidePath());
}

// The separators are looked for in a fixed order, " => ", " -> ", a closing "/", then " = ", so a
// file's bytes must not contain either arrow. An entry must not be empty. Parent folders are made
// as needed.
void DriveTest::MakeIn(const std::filesystem::path& base, const std::vector<std::string>& tree) const {
  dos::HiddenAttributes hidden(store);
  for (const std::string& entry : tree) {
    if (std::size_t arrow = entry.find(" => "); arrow != std::string::npos) {
      std::filesystem::path link = base / entry.substr(0, arrow);
      std::filesystem::create_directories(link.parent_path());
      // The path after the arrow starts at the test's folder, one above `base`, so an entry in the
      // drive can name a file outside. That file must exist already.
      std::filesystem::create_hard_link(base.parent_path() / entry.substr(arrow + 4), link);
    } else if (std::size_t symlinkArrow = entry.find(" -> "); symlinkArrow != std::string::npos) {
      std::filesystem::path link = base / entry.substr(0, symlinkArrow);
      std::filesystem::create_directories(link.parent_path());
      // The target is stored as written, so it counts from the link's own folder and need not
      // exist.
      std::filesystem::create_symlink(entry.substr(symlinkArrow + 4), link);
    } else if (entry.back() == '/') {
      std::filesystem::create_directories(base / entry);
    } else {
      std::size_t equals = entry.find(" = ");
      std::string name = entry.substr(0, equals);
      std::string bytes = equals == std::string::npos ? "" : entry.substr(equals + 3);
      // "001LEV.DAT [H]" loses its last four characters and becomes "001LEV.DAT".
      bool isHidden = name.size() > 4 && name.substr(name.size() - 4) == " [H]";
      if (isHidden) name.resize(name.size() - 4);
      std::filesystem::path file = base / name;
      std::filesystem::create_directories(file.parent_path());
      // The stream is a temporary, closed at the end of this statement, so the bytes are in the
      // file before its attribute is set.
      std::ofstream(file, std::ios::binary) << bytes;
      if (isHidden) hidden.Set(file, true);
    }
  }
}

// The interpreter's own files are left out, so both hidden stores give the same list.
std::vector<std::string> DriveTest::TreeOf(const std::filesystem::path& base) const {
  dos::HiddenAttributes hidden(store);
  std::vector<std::string> tree;
  for (auto it = std::filesystem::recursive_directory_iterator(base); it != std::filesystem::recursive_directory_iterator(); ++it) {
    std::string name = it->path().lexically_relative(base).string();
    if (dos::IsOwnFile(it->path().filename().string())) continue;
    // Asked before `is_directory`, which follows links and would list a link to a folder as a
    // folder.
    if (it->is_symlink()) {
      tree.push_back(name + " -> " + std::filesystem::read_symlink(it->path()).string());
    } else if (it->is_directory()) {
      tree.push_back(name + "/");
    } else {
      tree.push_back(name + (hidden.IsHidden(it->path()) ? " [H]" : "") + " = " + ReadBytes(it->path()));
    }
  }
  std::sort(tree.begin(), tree.end());
  return tree;
}

void DriveTest::Make(const std::vector<std::string>& tree) const { MakeIn(DrivePath(), tree); }
void DriveTest::MakeOutside(const std::vector<std::string>& tree) const { MakeIn(OutsidePath(), tree); }
std::vector<std::string> DriveTest::Tree() const { return TreeOf(DrivePath()); }
std::vector<std::string> DriveTest::OutsideTree() const { return TreeOf(OutsidePath()); }

// Each call replaces the drive and the interpreter, so a reference from an earlier call is no
// longer valid.
dos::CommandInterpreter& DriveTest::Shell(const std::string& hostFolder) {
  drive_ = std::make_unique<dos::Drive>(DrivePath(), DrivePath() / hostFolder, store);
  shell_ = std::make_unique<dos::CommandInterpreter>(machine(), *drive_);
  return *shell_;
}

void DriveTest::Type(const std::string& text) {
  for (char c : text) machine().keys.Push(std::string(1, c));
}

void DriveTest::Press(const std::string& key) { machine().keys.Push(key); }

std::string DriveTest::Row(int row) {
  std::string text = dos::RowText(screen(), row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<std::string> DriveTest::ScreenRows() {
  std::vector<std::string> rows;
  // Rows count from 1. Empty rows between filled ones stay in the list.
  for (int row = 1; row <= dos::kScreenRows; ++row) rows.push_back(Row(row));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace zv::test
