#pragma once
// A level pack as one file, NAME.zvpack, to send to a friend: its level files, the music files
// they name and the proofs of their wins, with a manifest. The format (HACKING.md says it too):
//
//   zorbs-voyra-pack 1                 the format; a reader refuses versions it does not know
//   pack XMAS                          the pack's name, as the pack utility takes one
//   made 2026-12-18 22:31:40           UTC
//   level 001LEV.DAT 1713 1c291ca3     the manifest: kind, name, length in bytes, CRC-32 (hex)
//   music MEADOW.MUS 142 8a7b6c5d
//   proof 001PROOF.zvdemo 6021 0d4c2e11
//   end
//   ...the files' bytes, back to back in the manifest's order, and nothing after them
//
// Lines end with a line feed. Reading checks everything before anything is used: the header,
// every name (a level file of worlds 1 to 10, a plain 8.3 music name, the proof of a level the
// pack holds; no name twice, in any letter case), the lengths against their limits and against
// the file, and each file's CRC-32. Nothing in a pack names a folder: whoever unpacks it
// decides where its files go.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zv::editor {

inline constexpr std::string_view kPackExtension = ".zvpack";
inline constexpr int kPackFormatVersion = 1;
// Far above what ten levels, their tunes and their proofs take (a proof is some 20 KB).
inline constexpr std::size_t kMostPackBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMostLevelBytes = std::size_t{64} << 10;
inline constexpr std::size_t kMostMusicBytes = std::size_t{64} << 10;
inline constexpr std::size_t kMostProofBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMostPackFiles = 30;  // ten levels, ten tunes, ten proofs

// A pack file that cannot be used: what() is "NAME.zvpack: fault", one line.
struct PackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PackEntry {
  enum class Kind { kLevel, kMusic, kProof };
  Kind kind = Kind::kLevel;
  std::string name;
  std::string bytes;
  bool operator==(const PackEntry&) const = default;
};

struct LevelPack {
  std::string name;
  std::string made;  // UTC "YYYY-MM-DD HH:MM:SS"
  std::vector<PackEntry> entries;
  bool operator==(const LevelPack&) const = default;
};

// Throws PackError when the pack breaks a rule of the format (a name, a limit).
std::string PackText(const LevelPack& pack);
// Throws PackError naming `source` and the first fault found.
LevelPack ParsePack(std::string_view text, const std::string& source);

// Whether a name may be a pack's: one folder's name under C:\Backups, as the pack utility takes
// it, and not the folder the launcher keeps demos in.
bool IsPackName(std::string_view name);

}  // namespace zv::editor
