/*
 * Lays a ghost character, a text box and a bottom line over the game's screen before handing the
 * result to the inner display. Everything is composed in a separate screen, so the game's own
 * cells stay untouched. The order of drawing decides what wins: the box covers the ghost, and the
 * line covers both.
 */
#include "platform/overlaid_display.h"

#include <algorithm>

namespace dos {
namespace {

constexpr std::uint8_t kLineAttribute = Attribute(kBlack, kLightGrey);
constexpr std::uint8_t kBoxAttribute = Attribute(kWhite, kBlue);
constexpr std::uint8_t kBoxEdgeAttribute = Attribute(kYellow, kBlue);

}  // namespace

// The inner display is offered the text first. If it reports showing it aside, or the line may not
// cover the game, line_ is emptied and the bottom row stays the game's.
void OverlaidDisplay::SetLine(std::string_view cp437, bool mayCover) {
  const std::string text(cp437.substr(0, kScreenCols));
  const bool aside = inner_.ShowAside(text);
  line_ = aside || !mayCover ? std::string() : text;
}

void OverlaidDisplay::Present(const TextScreen& screen) {
  game_ = &screen;
  // Copying every cell also wipes the overlays that the previous call drew into shown_.
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) shown_.Put(row, col, screen.At(row, col));
  }
  if (ghost_) {
    const ScreenCell under = screen.At(ghost_->row, ghost_->col);
    // Dark grey on the cell's own background; on a dark grey one, black.
    const int background = (under.attr >> 4) & 7;
    const int foreground = background == kBlack ? kDarkGrey : kBlack;
    shown_.Put(ghost_->row, ghost_->col, ScreenCell{ghost_->ch, Attribute(foreground, background)});
  }
  if (!box_.empty()) {
    std::size_t width = 0;
    for (const std::string& line : box_) width = std::max(width, line.size());
    // Four columns are kept for the two edges and a blank beside each; longer lines are cut off at
    // the right, and lines beyond the height limit are not shown.
    width = std::min<std::size_t>(width, kScreenCols - 4);
    const int height = std::min(static_cast<int>(box_.size()), kScreenRows - 2);
    // Rows and columns count from 1, hence the final + 1. With 25 rows and a height of 5, top is
    // (25 - 5 - 2) / 2 + 1 = 10, and the box fills rows 10 to 16.
    const int top = (kScreenRows - height - 2) / 2 + 1;
    const int left = (kScreenCols - static_cast<int>(width) - 4) / 2 + 1;
    for (int r = 0; r < height + 2; ++r) {
      const bool edge = r == 0 || r == height + 1;
      for (int c = 0; c < static_cast<int>(width) + 4; ++c) {
        std::uint8_t ch = ' ';
        if (edge) ch = 0xCD;                                           // ═
        if (!edge && (c == 0 || c == static_cast<int>(width) + 3)) ch = 0xBA;  // ║
        // The corners come after the edges because they replace the edge character already chosen
        // for their cell.
        if (r == 0 && c == 0) ch = 0xC9;
        if (r == 0 && c == static_cast<int>(width) + 3) ch = 0xBB;
        if (r == height + 1 && c == 0) ch = 0xC8;
        if (r == height + 1 && c == static_cast<int>(width) + 3) ch = 0xBC;
        const bool inside = !edge && c >= 2 && c < static_cast<int>(width) + 2;
        if (inside) {
          const std::string& line = box_[static_cast<std::size_t>(r - 1)];
          const std::size_t at = static_cast<std::size_t>(c - 2);
          if (at < line.size()) ch = static_cast<std::uint8_t>(line[at]);
        }
        shown_.Put(top + r, left + c, ScreenCell{ch, inside || ch == ' ' ? kBoxAttribute : kBoxEdgeAttribute});
      }
    }
  }
  if (!line_.empty()) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const std::size_t at = static_cast<std::size_t>(col - 1);
      const std::uint8_t ch = at < line_.size() ? static_cast<std::uint8_t>(line_[at]) : ' ';
      shown_.Put(kScreenRows, col, ScreenCell{ch, kLineAttribute});
    }
  }
  inner_.Present(shown_);
}

}  // namespace dos
