/*
 * Keeps one entry for each key that is down and turns the passing of time into repeats in the
 * KeyBuffer. Callers report presses and releases and call Repeat with the time, on the same clock
 * as Press; NextRepeat tells them how long they may wait.
 */
#include "platform/vga/held_keys.h"

#include <algorithm>

#include "platform/keyboard/key_buffer.h"

namespace dos {

void HeldKeys::Press(int code, const std::string& key, KeyBuffer& keys, std::chrono::nanoseconds now) {
  if (Holding(code)) return;  // a second "down" without an "up" is the keyboard repeating
  keys.Push(key);
  held_.push_back(Held{code, key, now, false});
}

void HeldKeys::Release(int code, KeyBuffer& keys) {
  auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.code == code; });
  if (held == held_.end()) return;
  // Only a repeat is taken back: the press itself always acts, however short it was.
  if (held->repeated && keys.Holds(held->key)) keys.Withdraw(held->key);
  held_.erase(held);
}

void HeldKeys::ReleaseAll(KeyBuffer& keys) {
  while (!held_.empty()) Release(held_.front().code, keys);
}

void HeldKeys::Repeat(KeyBuffer& keys, std::chrono::nanoseconds now) {
  for (Held& held : held_) {
    // A key still waiting keeps its old lastCame, so it comes again at the first call after the
    // buffer is read.
    if (now - held.lastCame < kHeldKeyRepeat || keys.Holds(held.key)) continue;
    keys.Push(held.key);
    // Counted from now, not from when it was due: a late call gives one repeat, never a burst.
    held.lastCame = now;
    held.repeated = true;
  }
}

std::optional<std::chrono::nanoseconds> HeldKeys::NextRepeat() const {
  std::optional<std::chrono::nanoseconds> next;
  for (const Held& held : held_) {
    const std::chrono::nanoseconds due = held.lastCame + kHeldKeyRepeat;
    if (!next || due < *next) next = due;
  }
  return next;
}

bool HeldKeys::Holding(int code) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.code == code; });
}

}  // namespace dos
