/*
 * Gives a test a folder of its own and moves files in and out of it as raw bytes. The constructor
 * makes the folder, the copying methods and Write fill it, Read, Exists and Snapshot show what a
 * program left there, and the destructor removes it. File streams are opened in binary mode, so
 * that CR LF and CP437 bytes pass through unchanged.
 */
#include "tests/support/game_folder_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/screen/cp437.h"

namespace zv::test {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  // The last line gets its CR LF too: {"a", "b"} gives "a\r\nb\r\n", and no lines give "".
  for (const std::string& line : lines) out += dos::Utf8ToCp437(line) + "\r\n";
  return out;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::pair<std::string, std::string>> ShippedDataFiles() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(ZV_SHIPPED_DATA_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "make_data.py" && name != "CMakeLists.txt") files.emplace_back(name, ReadAll(entry.path()));
  }
  return files;
}

GameFolderFixture::GameFolderFixture() {
  // The process id keeps test programs that run side by side apart, the counter the fixtures
  // within one process.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("zv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a folder of the same name may be left from a killed run.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

GameFolderFixture::~GameFolderFixture() {
  std::error_code ec;
  // The error_code form does not throw on a failed removal, which would end the test program from
  // a destructor.
  std::filesystem::remove_all(path_, ec);
}

void GameFolderFixture::CopyFixture(const std::string& name) {
  std::filesystem::copy(std::filesystem::path(ZV_FIXTURES_DIR) / name, path_,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void GameFolderFixture::CopyShippedData() const {
  for (const auto& [name, bytes] : ShippedDataFiles()) Write(name, bytes);
}

void GameFolderFixture::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string GameFolderFixture::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool GameFolderFixture::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::map<std::string, std::string> GameFolderFixture::Snapshot() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
    // Keys are relative to the folder, so snapshots do not depend on its generated name.
    if (entry.is_regular_file()) files[std::filesystem::relative(entry.path(), path_).string()] = Read(std::filesystem::relative(entry.path(), path_).string());
  }
  return files;
}

}  // namespace zv::test
