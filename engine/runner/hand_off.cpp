#include "engine/runner/hand_off.h"

#include <array>
#include <string>

#include "engine/runner/data_file.h"
#include "engine/runner/number_text.h"
#include "engine/state.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"

namespace zv {
namespace {

std::array<int*, 7> StandingValues() {
  return {&game.livesLeft, &game.worldNumber, &game.score, &game.diamondW,
          &game.diamondX,  &game.diamondY,    &game.diamondZ};
}

}  // namespace

void ReadHandOff() {
  DataFile file = DataFile::Open(kHandOffFile);
  for (int* value : StandingValues()) {
    int line = file.line();
    long whole = RoundToWhole(file.ReadNumber());
    // The launcher writes 16-bit values; anything else is a damaged file, not a standing.
    if (whole < -32768 || whole > 32767) {
      throw dos::FileError(kHandOffFile, "value " + std::to_string(whole) + " on line " + std::to_string(line) +
                                             " is outside the 16-bit range");
    }
    *value = static_cast<int>(whole);
  }
}

void WriteHandOff() {
  std::string text;
  for (int* value : StandingValues()) text += NumberText(*value) + "\r\n";
  dos::M().folder.Write(kHandOffFile, text);
}

}  // namespace zv
