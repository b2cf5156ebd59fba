#pragma once
// TEMP.DAT's layout, shared by the runners and the launcher: the player's standing, seven
// 16-bit numbers in the game's number form, one a line.
#include <array>
#include <string>

namespace zv {

class DataFile;

inline constexpr char kHandOffFile[] = "TEMP.DAT";

// livesLeft, worldNumber, score and the diamond flags W, X, Y, Z, in the file's order.
using HandOffValues = std::array<int, 7>;

// Throws dos::FileError naming the file and the fault: a short file, a value beyond 16 bits.
HandOffValues ReadHandOffValues(DataFile& file);
std::string HandOffText(const HandOffValues& values);

}  // namespace zv
