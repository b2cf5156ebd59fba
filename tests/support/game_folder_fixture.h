#pragma once
// A game folder made for one test: the files written byte for byte (CR LF added by Lines),
// and the folder removed afterwards.
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

// Lines joined with CR LF, each line's UTF-8 turned into CP437.
std::string Lines(const std::vector<std::string>& lines);

// A file's bytes ("" when it cannot be read).
std::string ReadAll(const std::filesystem::path& file);
// The files the game ships (data/, without the script that writes them and the build's own
// file): each name and its bytes.
std::vector<std::pair<std::string, std::string>> ShippedDataFiles();

class GameFolderFixture {
 public:
  GameFolderFixture();  // a fresh, empty folder under the system's temporary folder
  ~GameFolderFixture();
  GameFolderFixture(const GameFolderFixture&) = delete;
  GameFolderFixture& operator=(const GameFolderFixture&) = delete;

  // Copies the files of tests/fixtures/NAME into the folder.
  void CopyFixture(const std::string& name);
  // Writes the shipped data files into the folder (ShippedDataFiles).
  void CopyShippedData() const;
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
