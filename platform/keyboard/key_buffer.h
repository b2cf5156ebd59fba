#pragma once
// The BIOS keyboard buffer, holding keys in INKEY$ form: "" when none, one character for an
// ordinary key, character 0 and the scan code for an extended key.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class KeyWatcher;

// INKEY$ texts of the keys the game reads.
inline const std::string kKeyUp{"\0H", 2};
inline const std::string kKeyDown{"\0P", 2};
inline const std::string kKeyLeft{"\0K", 2};
inline const std::string kKeyRight{"\0M", 2};
inline const std::string kKeySpace{" "};
inline const std::string kKeyEnter{"\r"};
inline const std::string kKeyEsc{"\x1b"};
inline const std::string kKeyBackspace{"\b"};
// Keys the game itself never reads, but its launcher, a watched demo and practice do.
inline const std::string kKeyHome{"\0G", 2};
inline const std::string kKeyEnd{"\0O", 2};
inline const std::string kKeyPageUp{"\0I", 2};
inline const std::string kKeyPageDown{"\0Q", 2};
inline const std::string kKeyF1{"\0;", 2};
inline const std::string kKeyF5{"\0?", 2};
inline const std::string kKeyF7{"\0A", 2};
inline const std::string kKeyF8{"\0B", 2};

class KeyBuffer {
 public:
  // A held key must stop the player within a frame or two of its release, so a key is
  // dropped when `repeatBound` copies of it already wait at the end of the buffer; other keys
  // are kept up to `capacity` (typing, double letters included, stays intact).
  explicit KeyBuffer(std::size_t capacity = 16, std::size_t repeatBound = 2)
      : keys_(capacity == 0 ? 1 : capacity), repeatBound_(repeatBound) {}

  void Push(std::string_view key);
  std::string Inkey();  // the oldest waiting key, or ""
  void Clear();
  bool Empty() const { return size_ == 0; }
  bool Holds(std::string_view key) const;  // whether a copy of `key` is waiting
  void Withdraw(std::string_view key);     // drops the newest waiting copy of `key`, if any
  std::size_t Size() const { return size_; }
  std::size_t Capacity() const { return keys_.size(); }
  // Each key taken in and each copy taken back is told to `watcher` (none: nullptr).
  void Watch(KeyWatcher* watcher) { watcher_ = watcher; }

 private:
  // A ring of key texts allocated once: taking a key in during play allocates nothing.
  std::string& At(std::size_t i) { return keys_[(first_ + i) % keys_.size()]; }  // i = 0: the oldest
  const std::string& At(std::size_t i) const { return keys_[(first_ + i) % keys_.size()]; }

  std::vector<std::string> keys_;
  std::size_t first_ = 0;
  std::size_t size_ = 0;
  std::size_t repeatBound_;
  KeyWatcher* watcher_ = nullptr;
};

}  // namespace dos
