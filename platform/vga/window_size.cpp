#include "platform/vga/window_size.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/environment/variables.h"
#include "platform/vga/text_picture.h"

namespace dos {
namespace {

// The largest whole scale tried; beyond it the picture only blurs.
constexpr int kMaxScale = 8;
// The window's title bar and frame come on top of its inside.
constexpr int kFrameAllowance = 48;

WindowSize AtScale(int scale, bool squarePixels) {
  if (squarePixels) return {kPictureWidthPixels * scale, kPictureHeightPixels * scale};
  // The monitor showed the 720x400 picture at 4:3: each picture row on `scale` window rows.
  // At the smallest, the picture's 720 columns are kept whole (720x540).
  if (scale == 1) return {kPictureWidthPixels, kPictureWidthPixels * 3 / 4};
  return {kPictureHeightPixels * scale * 4 / 3, kPictureHeightPixels * scale};
}

}  // namespace

WindowSize FirstWindowSize(WindowSize usable, bool squarePixels) {
  int scale = 1;
  if (usable.width > 0 && usable.height > 0) {
    while (scale < kMaxScale) {
      const WindowSize next = AtScale(scale + 1, squarePixels);
      if (next.width > usable.width || next.height > usable.height - kFrameAllowance) break;
      ++scale;
    }
  }
  return AtScale(scale, squarePixels);
}

std::string WindowStateText(const WindowState& state) {
  return std::to_string(state.size.width) + "x" + std::to_string(state.size.height) + (state.fullScreen ? " full" : "");
}

std::optional<WindowState> ParseWindowState(std::string_view text) {
  WindowState state;
  std::string rest(text);
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
  if (rest.size() > 5 && rest.compare(rest.size() - 5, 5, " full") == 0) {
    state.fullScreen = true;
    rest.resize(rest.size() - 5);
  }
  const std::size_t by = rest.find('x');
  if (by == std::string::npos) return std::nullopt;
  auto whole = [](const std::string& digits, int& value) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(digits);
    return true;
  };
  if (!whole(rest.substr(0, by), state.size.width) || !whole(rest.substr(by + 1), state.size.height)) return std::nullopt;
  // Smaller than the window lets itself be made: not a size it was left at.
  if (state.size.width < kPictureWidthPixels / 2 || state.size.height < kPictureHeightPixels / 2) return std::nullopt;
  return state;
}

void ReportWindowState(const WindowState& state) {
  const std::string text = WindowStateText(state);
  ::setenv(kWindowVariable, text.c_str(), 1);
  const char* fd = std::getenv(kWindowReportVariable);
  if (fd == nullptr || *fd == '\0') return;
  const std::string line = text + "\n";
  const int out = std::atoi(fd);
  if (out > 2) [[maybe_unused]] const ssize_t written = ::write(out, line.data(), line.size());
}

}  // namespace dos
