#pragma once
// A game folder made for one test: the files written byte for byte (CR LF added by Lines),
// and the folder removed afterwards.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zv::test {

// Lines joined with CR LF, each line's UTF-8 turned into CP437.
std::string Lines(const std::vector<std::string>& lines);

class GameFolderFixture {
 public:
  GameFolderFixture();  // a fresh, empty folder under the system's temporary folder
  ~GameFolderFixture();
  GameFolderFixture(const GameFolderFixture&) = delete;
  GameFolderFixture& operator=(const GameFolderFixture&) = delete;

  // Copies the files of tests/fixtures/NAME into the folder.
  void CopyFixture(const std::string& name);
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Every file of the folder and its bytes, to show that nothing changed.
  std::map<std::string, std::string> Snapshot() const;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zv::test
