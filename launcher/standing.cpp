#include "launcher/standing.h"

#include "engine/runner/data_file.h"
#include "engine/runner/hand_off.h"
#include "engine/runner/number_text.h"

namespace zv::launcher {

std::string HandOffBytes(const Standing& s) {
  std::string bytes;
  for (int value : {s.livesLeft, s.worldNumber, s.score, s.diamonds[0], s.diamonds[1], s.diamonds[2], s.diamonds[3]}) {
    bytes += NumberText(value) + "\r\n";
  }
  return bytes;
}

Standing ReadHandOffBytes(const std::string& bytes) {
  DataFile file(kHandOffFile, bytes);
  auto next = [&] { return static_cast<int>(RoundToWhole(file.ReadNumber())); };
  Standing s;
  s.livesLeft = next();
  s.worldNumber = next();
  s.score = next();
  for (int& flag : s.diamonds) flag = next();
  return s;
}

}  // namespace zv::launcher
