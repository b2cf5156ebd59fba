/*
 * Replays recorded keys, clock jumps and goings back through three lists, each with its own index
 * to the next unused entry. A going back is looked at before the next line of keys, and its key
 * count decides where it falls among those lines.
 */
#include "platform/keyboard/key_timeline.h"

#include "platform/keyboard/key_buffer.h"

namespace dos {

const GoingBack* KeyTimeline::BackDue() const {
  if (nextBack_ >= backs_.size() || backs_[nextBack_].afterKeys > nextKey_) return nullptr;
  return &backs_[nextBack_];
}

std::optional<Cycles> KeyTimeline::NextKeyAt() const {
  if (const GoingBack* back = BackDue()) return back->at;
  if (nextKey_ >= keys_.size()) return std::nullopt;
  return keys_[nextKey_].at;
}

void KeyTimeline::Deliver(Cycles now, KeyBuffer& keys) {
  for (;;) {
    if (const GoingBack* back = BackDue()) {
      if (back->at > now) return;
      // Stepped past before the throw, so a later Deliver from this position does not raise the
      // same going back again.
      ++nextBack_;
      throw GoesBack{back->frame, back->played};
    }
    if (nextKey_ >= keys_.size() || keys_[nextKey_].at > now) return;
    for (const KeyStroke& stroke : keys_[nextKey_].strokes) {
      if (stroke.withdrawn) {
        keys.Withdraw(stroke.key);
      } else {
        keys.Push(stroke.key);
      }
    }
    ++nextKey_;
  }
}

Cycles KeyTimeline::WaitEnd(Cycles now, Cycles target) {
  // A jump of a run that went another way is never made late.
  while (nextJump_ < jumps_.size() && jumps_[nextJump_].from < now) ++nextJump_;
  if (nextJump_ < jumps_.size() && jumps_[nextJump_].from < target) {
    // The jump is used up even when it ends inside the wait. For a wait from 100 to 200, a jump
    // from 150 to 500 ends it at 500, while one from 150 to 180 leaves it at 200.
    Cycles to = jumps_[nextJump_++].to;
    if (to > target) return to;
  }
  return target;
}

}  // namespace dos
