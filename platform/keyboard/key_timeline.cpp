/*
 * Replays recorded keys and clock jumps through two cursors that only move forward, so both lists
 * must be in time order.
 */
#include "platform/keyboard/key_timeline.h"

#include "platform/keyboard/key_buffer.h"

namespace dos {

std::optional<Cycles> KeyTimeline::NextKeyAt() const {
  if (!KeysLeft()) return std::nullopt;
  return keys_[nextKey_].at;
}

void KeyTimeline::Deliver(Cycles now, KeyBuffer& keys) {
  for (; nextKey_ < keys_.size() && keys_[nextKey_].at <= now; ++nextKey_) {
    for (const KeyStroke& stroke : keys_[nextKey_].strokes) {
      if (stroke.withdrawn) {
        keys.Withdraw(stroke.key);
      } else {
        keys.Push(stroke.key);
      }
    }
  }
}

Cycles KeyTimeline::WaitEnd(Cycles now, Cycles target) {
  // A jump of a run that went another way is never made late.
  while (nextJump_ < jumps_.size() && jumps_[nextJump_].from < now) ++nextJump_;
  // A jump is used up even if it ends early: in a wait from 100 to 200, one from 150 to 180 leaves
  // the end at 200.
  if (nextJump_ < jumps_.size() && jumps_[nextJump_].from < target) {
    Cycles to = jumps_[nextJump_++].to;
    if (to > target) return to;
  }
  return target;
}

}  // namespace dos
