#pragma once
// TEMP.DAT, the hand-off file: the player's standing, seven numbers, one a line.
#include "engine/runner/hand_off_file.h"

namespace zv {

void ReadHandOff();   // into livesLeft, worldNumber, score and the four diamond flags
void WriteHandOff();  // the same seven values, written whole or not at all

}  // namespace zv
