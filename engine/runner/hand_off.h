#pragma once
// TEMP.DAT, the hand-off file: the player's standing, seven numbers, one a line.
namespace zv {

inline constexpr char kHandOffFile[] = "TEMP.DAT";

void ReadHandOff();   // into livesLeft, worldNumber, score and the four diamond flags
void WriteHandOff();  // the same seven values, written whole or not at all

}  // namespace zv
