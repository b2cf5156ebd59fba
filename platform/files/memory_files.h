#pragma once
// The files of a game folder that lives in memory alone: a replay's, laid out from its demo and
// played with nothing written to a disk (no temporary folder, no flush). A GameFolder made with
// GameFolder::InMemory keeps them, and finds a name as a folder on disk does: its exact
// spelling first, then in any letter case.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos {

class MemoryFiles {
 public:
  // The bytes of the file `name` would open, or null when there is none.
  const std::string* Find(std::string_view name) const;
  // The file's bytes, whole; a file of that name in another letter case is the one written, as
  // on disk.
  void Write(std::string_view name, std::string_view bytes);
  // The name the file `name` stands under ("" when there is none).
  std::string Spelling(std::string_view name) const;

 private:
  std::pair<std::string, std::string>* Entry(std::string_view name);
  const std::pair<std::string, std::string>* Entry(std::string_view name) const;

  std::vector<std::pair<std::string, std::string>> files_;  // in the order they were made
};

}  // namespace dos
