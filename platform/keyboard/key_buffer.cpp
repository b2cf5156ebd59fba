/*
 * Keeps waiting keys in a fixed ring, where first_ marks the oldest and size_ the count, so a full
 * ring refuses new keys instead of overwriting old ones.
 */
#include "platform/keyboard/key_buffer.h"

#include "platform/keyboard/key_timeline.h"

namespace dos {

void KeyBuffer::Push(std::string_view key) {
  if (key.empty() || size_ >= keys_.size()) return;
  // Auto-repeat of a held key: once `repeatBound` copies wait at the end, more are dropped.
  std::size_t copies = 0;
  while (copies < size_ && At(size_ - 1 - copies) == key) ++copies;
  if (copies >= repeatBound_) return;
  At(size_).assign(key);
  ++size_;
  // Reached only by a key that was stored, so dropped keys never get to the watcher.
  if (watcher_) watcher_->Stroke({std::string(key), false});
}

std::string KeyBuffer::Inkey() {
  if (size_ == 0) return {};
  // Copied, not moved, so the slot keeps its storage for a later Push.
  std::string key = keys_[first_];
  first_ = (first_ + 1) % keys_.size();
  --size_;
  return key;
}

void KeyBuffer::Clear() {
  first_ = 0;
  size_ = 0;
}

bool KeyBuffer::Holds(std::string_view key) const {
  for (std::size_t i = 0; i < size_; ++i) {
    if (At(i) == key) return true;
  }
  return false;
}

void KeyBuffer::Withdraw(std::string_view key) {
  for (std::size_t i = size_; i-- > 0;) {
    if (At(i) != key) continue;
    for (std::size_t j = i; j + 1 < size_; ++j) At(j).swap(At(j + 1));
    --size_;
    if (watcher_) watcher_->Stroke({std::string(key), true});
    return;
  }
}

}  // namespace dos
