#pragma once
// A utility's keys written as a list: a key's INKEY$ text (Up, Down, Enter, Esc) is one key,
// any other text is typed a character at a time.
#include <string>
#include <vector>

#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"

namespace zv::test {

inline void PushKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key == dos::kKeyUp || key == dos::kKeyDown || key == dos::kKeyEnter || key == dos::kKeyEsc) {
      dos::M().keys.Push(key);
    } else {
      for (char c : key) dos::M().keys.Push(std::string(1, c));
    }
  }
}

// Runs a utility until it ends or waits for a key the script does not have. True when it ended.
template <typename Run>
bool RunUntilKeysRunOut(Run run) {
  try {
    run();
    return true;
  } catch (const dos::RunStopped&) {
    return false;
  }
}

}  // namespace zv::test
