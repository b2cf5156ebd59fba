#include "platform/files/game_folder.h"

#include "platform/files/whole_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace dos {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\:") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path GameFolder::Resolve(std::string_view name) const {
  if (!IsPlainFileName(name)) {
    throw FileError(std::string(name), "not a file name of the game folder (a path or a drive is not allowed)");
  }
  std::filesystem::path exact = dir_ / std::string(name);
  std::error_code ec;
  if (std::filesystem::exists(exact, ec)) return exact;
  for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
    if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  return exact;
}

bool GameFolder::Exists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(Resolve(name), ec);
}

std::string GameFolder::Read(std::string_view name) const {
  std::filesystem::path path = Resolve(name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw FileError(std::string(name), "file not found");
  if (!std::filesystem::is_regular_file(path, ec)) throw FileError(std::string(name), "not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(std::string(name), std::string("cannot be read: ") + std::strerror(errno));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw FileError(std::string(name), "read error");
  return bytes.str();
}

void GameFolder::Write(std::string_view name, std::string_view bytes) const {
  WriteWholeFile(dir_, Resolve(name).filename().string(), bytes);
}

}  // namespace dos
