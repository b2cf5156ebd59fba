#include "engine/runner/hand_off_file.h"

#include "engine/data_file.h"
#include "engine/number_text.h"

namespace zv {

HandOffValues ReadHandOffValues(DataFile& file) {
  HandOffValues values{};
  // The launcher writes 16-bit values; anything else is a damaged file, not a standing.
  for (int& value : values) value = file.ReadInt16("value");
  return values;
}

std::string HandOffText(const HandOffValues& values) {
  std::string text;
  for (int value : values) text += NumberText(value) + "\r\n";
  return text;
}

}  // namespace zv
