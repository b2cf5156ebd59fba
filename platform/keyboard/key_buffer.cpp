#include "platform/keyboard/key_buffer.h"

namespace dos {

void KeyBuffer::Push(std::string_view key) {
  if (key.empty() || keys_.size() >= capacity_) return;
  if (keys_.size() >= repeatBound_ && keys_.back() == key) return;
  keys_.emplace_back(key);
}

std::string KeyBuffer::Inkey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyBuffer::Clear() { keys_.clear(); }

}  // namespace dos
