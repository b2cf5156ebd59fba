#pragma once
// A map cell's code: one character of the level file, or an actor's moved mark such as "SD".
#include <array>
#include <cstring>
#include <string_view>

namespace zv {

class CellCode {
 public:
  constexpr CellCode() = default;
  constexpr CellCode(std::string_view text) {  // NOLINT: codes are written as texts
    for (std::size_t i = 0; i < text.size() && i < 2; ++i) text_[i] = text[i];
  }
  constexpr std::string_view text() const { return {text_.data(), size()}; }
  constexpr std::size_t size() const { return text_[0] == 0 ? 0 : (text_[1] == 0 ? 1 : 2); }
  constexpr bool empty() const { return text_[0] == 0; }
  constexpr char first() const { return text_[0]; }
  constexpr char second() const { return text_[1]; }  // 0 for a one-character code
  // Compared character by character: the sweep compares thousands of cells a frame.
  constexpr bool operator==(const CellCode& other) const {
    return text_[0] == other.text_[0] && text_[1] == other.text_[1] && text_[2] == other.text_[2];
  }
  // The same as text() == other, without a call to compare two characters at most.
  constexpr bool operator==(std::string_view other) const {
    const std::size_t length = size();
    return other.size() == length && (length < 1 || other[0] == text_[0]) && (length < 2 || other[1] == text_[1]);
  }

 private:
  std::array<char, 3> text_{};
};

}  // namespace zv
