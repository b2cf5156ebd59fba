/*
 * Carries the player's standing between the hand-off file and the shared game state, pairing file
 * values with state fields by position in one list used both ways.
 */
#include "engine/runner/hand_off.h"

#include <array>

#include "engine/data_file.h"
#include "engine/state.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"

namespace zv {
namespace {

// This order must match the file's: swapping two entries would load one value into another's
// field.
std::array<int*, 7> StandingValues() {
  return {&game.livesLeft, &game.worldNumber, &game.score, &game.diamondW,
          &game.diamondX,  &game.diamondY,    &game.diamondZ};
}

}  // namespace

void ReadHandOff() {
  DataFile file = DataFile::Open(kHandOffFile);
  // All seven values are read before one is stored, so a damaged file throws with the standing
  // unchanged.
  const HandOffValues values = ReadHandOffValues(file);
  const std::array<int*, 7> standing = StandingValues();
  for (std::size_t i = 0; i < values.size(); ++i) *standing[i] = values[i];
}

void WriteHandOff() {
  const std::array<int*, 7> standing = StandingValues();
  HandOffValues values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = *standing[i];
  dos::M().folder.Write(kHandOffFile, HandOffText(values));
}

}  // namespace zv
