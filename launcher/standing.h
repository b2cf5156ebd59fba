#pragma once
// The player's standing as the launcher keeps it between levels, and TEMP.DAT, through which
// it goes to a runner and comes back.
#include <array>
#include <string>

namespace zv::launcher {

constexpr int kStartLives = 3;
constexpr int kFirstWorld = 1;
constexpr int kFinaleWorld = 10;  // the last world: `finale` plays it, 010LEV.DAT

struct Standing {
  int livesLeft = kStartLives;
  int worldNumber = kFirstWorld;
  int score = 0;
  std::array<int, 4> diamonds = {1, 1, 1, 1};  // W, X, Y, Z: 1 still to collect
  bool operator==(const Standing&) const = default;
};

// The seven lines of TEMP.DAT, each number in the game's number form and CR LF.
std::string HandOffBytes(const Standing& standing);
// Reads them back (throws dos::FileError naming the file and the fault).
Standing ReadHandOffBytes(const std::string& bytes);

}  // namespace zv::launcher
