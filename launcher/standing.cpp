/*
 * Turns a Standing into the seven hand-off values and back; they are matched by place alone, so
 * both functions must keep the same order: lives, world, score, then the four diamonds.
 */
#include "launcher/standing.h"

#include "engine/data_file.h"
#include "engine/runner/hand_off_file.h"

namespace zv::launcher {

std::string HandOffBytes(const Standing& s) {
  return HandOffText({s.livesLeft, s.worldNumber, s.score, s.diamonds[0], s.diamonds[1], s.diamonds[2], s.diamonds[3]});
}

Standing ReadHandOffBytes(const std::string& bytes) {
  DataFile file(kHandOffFile, bytes);
  const HandOffValues values = ReadHandOffValues(file);
  Standing s;
  s.livesLeft = values[0];
  s.worldNumber = values[1];
  s.score = values[2];
  for (std::size_t i = 0; i < s.diamonds.size(); ++i) s.diamonds[i] = values[3 + i];
  return s;
}

}  // namespace zv::launcher
