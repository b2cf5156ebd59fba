#pragma once
// What the fuzz targets share: a fresh folder to work in, the virtual machine, an input cut
// into parts, and a check that stops the run with a message when a property fails.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/sound_parts.h"
#include "platform/virtual/virtual_host.h"

namespace zv::fuzz {

// An input of several parts has them one after another, each ended by this line.
inline constexpr std::string_view kPartEnd = "\n=====\n";

// The first `count` parts of an input (missing ones empty; whatever follows the last end line
// belongs to the last part).
std::vector<std::string> Parts(const std::uint8_t* data, std::size_t size, std::size_t count);

// A folder of this process under /dev/shm (or the system's temporary folder), emptied by Fresh.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, emptied (links inside removed, never followed).
  const std::filesystem::path& Fresh();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);
// Copies the shipped data file `name` (data/ of the source tree) into `folder`.
void CopyShippedFile(const std::string& name, const std::filesystem::path& folder);
// Copies tests/fixtures/`path` (e.g. "basic/TUNE1.MUS") into `folder`.
void CopyFixtureFile(const std::string& path, const std::filesystem::path& folder);

// The virtual machine attached for one input, `game` and `variant` reset, the game folder set.
class MachineForInput {
 public:
  // `host` stands in for the machine's own virtual host when given (it must outlive this).
  explicit MachineForInput(const std::filesystem::path& gameFolder, dos::VirtualHost* host = nullptr);
  ~MachineForInput();
  MachineForInput(const MachineForInput&) = delete;
  MachineForInput& operator=(const MachineForInput&) = delete;

  dos::VirtualHost host{1};

 private:
  std::unique_ptr<dos::SoundParts> sound_;
  std::optional<dos::AttachedMachine> attached_;  // after the sound: detached before it goes
};

// A property that must hold for every input: otherwise the message goes to stderr and the
// run aborts, so the fuzzer keeps the input as a crash.
void Require(bool holds, std::string_view what);

}  // namespace zv::fuzz
