#include "platform/files/game_folder.h"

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
  if (watcher_) watcher_->Read(name, bytes.view());
  return bytes.str();
}

void GameFolder::Write(std::string_view name, std::string_view bytes) const {
  std::filesystem::path path = Resolve(name);
  std::filesystem::path temp = path;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError(std::string(name), std::string("cannot be written: ") + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw FileError(std::string(name), "write error");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw FileError(std::string(name), "cannot be replaced: " + ec.message());
  }
  if (watcher_) watcher_->Wrote(name, bytes);
}

}  // namespace dos
