#pragma once
// Where keys come from on the real machine: the terminal or a window.
#include <chrono>

#include "platform/keyboard/key_use.h"

namespace dos {

class KeyBuffer;

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Moves the keys that have arrived into the buffer, in INKEY$ form, without waiting.
  virtual void Pump(KeyBuffer& keys) = 0;
  // Blocks until input may have arrived or `timeout` has passed (never spins). What came is
  // kept for the next Pump, so a wait that goes on is not woken by it again. False when the
  // time ran out with nothing to read.
  virtual bool WaitForInput(std::chrono::nanoseconds timeout) = 0;
  // The machine has gone over to reading keys for `use` (a gamepad maps its buttons by it).
  virtual void KeysFor(KeyUse /*use*/) {}
};

}  // namespace dos
