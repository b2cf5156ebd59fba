/*
 * Cuts a fuzz input into parts, gives the process a scratch folder, fills it with files and sets
 * up a virtual machine over it. A target keeps one ScratchFolder for the whole process and calls
 * Fresh for each input, then builds a MachineForInput, which resets the global game and variant so
 * that no input sees the state left by the one before. Failed writes and copies end in Require, as
 * a target's own broken properties do, and that aborts the process.
 */
#include "tests/fuzz/fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/state.h"
#include "engine/variant.h"
#include "platform/machine.h"
#include "platform/virtual/virtual_sound.h"

namespace zv::fuzz {

// With a count of 3, "a", an end line and "b" give "a", "b" and an empty part. The search stops
// after count - 1 parts, so further end lines stay inside the last one.
std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    std::size_t end = rest.find(kPartEnd);
    if (end == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + kPartEnd.size());
  }
  parts.emplace_back(rest);
  parts.resize(count);
  return parts;
}

ScratchFolder::ScratchFolder(const std::string& name) {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0) base = std::filesystem::temp_directory_path();
  const std::string prefix = "zv-fuzz-" + name + "-";
  // A run that found a fault ends in an abort, leaving its folder: those of ended runs go.
  for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
    const std::string folder = entry.path().filename().string();
    if (folder.rfind(prefix, 0) != 0) continue;
    const long pid = std::strtol(folder.c_str() + prefix.size(), nullptr, 10);
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it has ended;
    // EPERM would mean it runs under another user, so that folder stays. The test for pid > 0 is
    // needed because kill takes 0 and negative numbers as groups of processes.
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
  }
  path_ = base / (prefix + std::to_string(::getpid()));
  Fresh();
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& ScratchFolder::Fresh() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  std::filesystem::create_directories(path_);
  return path_;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(static_cast<bool>(out), "the fuzz target could not write " + file.string());
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

namespace {

// libFuzzer's timers interrupt system calls now and then: a copy cut short by a signal is made
// again, and any other failure is the target's own fault, said as such.
void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (;;) {
    std::error_code ec;
    // Overwriting lets the next try replace what an interrupted one left behind.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) return;
    Require(ec == std::errc::interrupted, "the fuzz target could not copy " + from.string() + ": " + ec.message());
  }
}

}  // namespace

void CopyShippedFile(const std::string& name, const std::filesystem::path& folder) {
  CopyFile(std::filesystem::path(ZV_SHIPPED_DATA_DIR) / name, folder / name);
}

void CopyFixtureFile(const std::string& path, const std::filesystem::path& folder) {
  const std::filesystem::path from = std::filesystem::path(ZV_FIXTURES_DIR) / path;
  CopyFile(from, folder / from.filename());
}

MachineForInput::MachineForInput(const std::filesystem::path& gameFolder, dos::VirtualHost* otherHost) {
  dos::VirtualHost& used = otherHost ? *otherHost : host;
  sound_ = dos::OpenVirtualSound(used, std::nullopt);
  dos::Machine& machine = dos::M();
  machine.screen = dos::TextScreen{};
  machine.keys = dos::KeyBuffer{};
  machine.folder = dos::GameFolder(gameFolder);
  attached_.emplace(machine, used, sound_->fm(), sound_->speaker());
  game = State{};
  variant = RunnerVariant{};
}

// Members go in reverse order of declaration: the attachment first, then the sound parts, then the
// machine's own host.
MachineForInput::~MachineForInput() = default;

void Require(bool holds, std::string_view what) {
  if (holds) return;
  // A string_view need not end in a null byte, so its length is passed as the precision.
  std::fprintf(stderr, "\n*** property failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace zv::fuzz
