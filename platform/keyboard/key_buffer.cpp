#include "platform/keyboard/key_buffer.h"

#include <iterator>

namespace dos {

void KeyBuffer::Push(std::string_view key) {
  if (key.empty() || keys_.size() >= capacity_) return;
  // Auto-repeat of a held key: once `repeatBound` copies wait at the end, more are dropped.
  std::size_t copies = 0;
  for (auto it = keys_.rbegin(); it != keys_.rend() && *it == key; ++it) ++copies;
  if (copies >= repeatBound_) return;
  keys_.emplace_back(key);
}

std::string KeyBuffer::Inkey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyBuffer::Clear() { keys_.clear(); }

bool KeyBuffer::Holds(std::string_view key) const {
  for (const std::string& waiting : keys_) {
    if (waiting == key) return true;
  }
  return false;
}

void KeyBuffer::Withdraw(std::string_view key) {
  for (auto it = keys_.rbegin(); it != keys_.rend(); ++it) {
    if (*it == key) {
      keys_.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace dos
