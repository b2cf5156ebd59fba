/*
 * Turns screen cells into terminal output, picking short sequences among those the terminal
 * offers. SequencesFromTerminfo works out the cursor moves and colours beforehand; Put then moves,
 * sets the look and writes the glyph, all into one buffer that Take hands over and empties. The
 * stream remembers the cursor's cell and the look in force, so a cell that follows on in the same
 * look costs only its glyph. That memory has to match the terminal: a row_ of 0 marks the position
 * as unknown, and current_.known does the same for the look.
 */
#include "platform/terminal/private/cell_stream.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <utility>

#include <curses.h>

#include "platform/screen/cp437.h"
#include "platform/terminal/private/terminfo_strings.h"

namespace dos::terminal {
namespace {

constexpr std::size_t CellIndexOf(int row, int col) {
  return static_cast<std::size_t>((row - 1) * kScreenCols + (col - 1));
}

// tigetflag answers -1 for a name that is no boolean capability and 0 for an absent one, so only a
// positive answer counts.
bool Flag(const char* name) { return tigetflag(name) > 0; }

// The old colour sequences (setf, setb) number colours the VGA way, blue at bit 0.
int VgaOrder(int ansi) { return (ansi & 0x0A) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }

// Splits a sequence into what comes before a closing CSI ... m and that one's parameters
// ("0" for CSI m), so that several SGR sequences can go out as one.
struct SgrParts {
  // A view into the sequence that was split, so it must not outlive that string.
  std::string_view prefix;
  std::string parameters;
  bool hasSgr = false;
};
SgrParts SplitSgr(std::string_view sequence) {
  SgrParts parts{sequence, {}, false};
  // The last CSI is the one split off; "\x1b(B\x1b[m" gives the prefix "\x1b(B" and the parameters
  // "0".
  const std::size_t csi = sequence.rfind("\x1b[");
  if (csi == std::string_view::npos || sequence.empty() || sequence.back() != 'm') return parts;
  const std::string_view parameters = sequence.substr(csi + 2, sequence.size() - csi - 3);
  for (char c : parameters) {
    // Private or colon-separated parameters cannot be joined with others, so the whole sequence
    // stays in the prefix and goes out as it is.
    if ((c < '0' || c > '9') && c != ';') return parts;
  }
  parts.prefix = sequence.substr(0, csi);
  parts.parameters = parameters.empty() ? "0" : std::string(parameters);
  parts.hasSgr = true;
  return parts;
}

// The UTF-8 of each code page 437 glyph, one column wide on this terminal (else a blank, so
// that the grid stays one column a cell). Needs the UTF-8 character type.
const std::array<std::string, 256>& Glyphs() {
  // Built once, at the first call, so the locale that wcwidth depends on has to be set before
  // then.
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int code = 0; code < 256; ++code) {
      char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
      if (wcwidth(static_cast<wchar_t>(glyph)) != 1) glyph = U' ';
      AppendUtf8(table[static_cast<std::size_t>(code)], glyph);
    }
    return table;
  }();
  return glyphs;
}

}  // namespace

Sequences SequencesFromTerminfo(ColorDepth depth, int lines, int cols) {
  Sequences seq;
  const std::string cup = Capability("cup");
  // Centres the grid in a larger terminal; in a smaller one the offset stays 0 rather than going
  // negative.
  const int top = std::max(0, (lines - kScreenRows) / 2);
  const int left = std::max(0, (cols - kScreenCols) / 2);
  seq.top = top;
  seq.left = left;
  seq.cursorTo.resize(kScreenRows * kScreenCols);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      // Cells count from 1 and cup from 0, hence the -1 on both.
      seq.cursorTo[CellIndexOf(row, col)] = WithParameters(cup, top + row - 1, left + col - 1);
    }
  }
  const std::string cuf = Capability("cuf");
  const std::string cuf1 = Capability("cuf1");
  seq.right.resize(kScreenCols);
  for (int n = 1; n < kScreenCols; ++n) {
    std::string many = WithParameters(cuf, n);
    // The one-column move is taken when it is no longer than cuf with a 1, or when there is no
    // cuf. Entry 0 stays empty.
    if (n == 1 && !cuf1.empty() && (many.empty() || cuf1.size() <= many.size())) many = cuf1;
    seq.right[static_cast<std::size_t>(n)] = many;
  }
  if (depth != ColorDepth::None) {
    const std::string setaf = Capability("setaf");
    const std::string setab = Capability("setab");
    const std::string setf = Capability("setf");
    const std::string setb = Capability("setb");
    const int foregrounds = depth == ColorDepth::Sixteen ? 16 : 8;
    for (int color = 0; color < foregrounds; ++color) {
      seq.foreground[static_cast<std::size_t>(color)] =
          !setaf.empty() ? WithParameters(setaf, color) : WithParameters(setf, VgaOrder(color));
    }
    for (int color = 0; color < 8; ++color) {
      seq.background[static_cast<std::size_t>(color)] =
          !setab.empty() ? WithParameters(setab, color) : WithParameters(setb, VgaOrder(color));
    }
  }
  seq.plain = Capability("sgr0");
  seq.bold = Capability("bold");
  seq.blink = Capability("blink");
  seq.reverse = Capability("rev");
  // With am but not xenl the cursor wraps as soon as the last column is written, which scrolls
  // when that is also the bottom line. Only a terminal of exactly the grid's size has its corner
  // there.
  seq.lastCellScrolls = Flag("am") && !Flag("xenl") && lines == kScreenRows && cols == kScreenCols;
  seq.autowrapOff = Capability("rmam");
  seq.autowrapOn = Capability("smam");
  // Autowrap that could not be turned on again is not turned off; Put then leaves out the last
  // cell where writing it would scroll.
  if (seq.autowrapOn.empty()) seq.autowrapOff.clear();
  return seq;
}

void CellStream::Put(int row, int col, const ScreenCell& cell,
                     const std::array<ScreenCell, kScreenRows * kScreenCols>& shown) {
  const bool lastCell = row == kScreenRows && col == kScreenCols && seq_.lastCellScrolls;
  if (lastCell && seq_.autowrapOff.empty()) return;  // it would scroll the whole screen away
  // The move comes before the look, because MoveTo may rewrite cells in the look still in force.
  MoveTo(row, col, shown);
  SetLook(LookOf(cell.attr, depth_));
  if (lastCell) out_ += seq_.autowrapOff;
  Glyph(row, col, cell.ch);
  if (lastCell) {
    out_ += seq_.autowrapOn;
    row_ = 0;
  }
}

std::string CellStream::Take() { return std::exchange(out_, std::string{}); }

void CellStream::Plain() {
  out_ += seq_.plain;
  // The next SetLook then starts from plain and sets everything again. The position is kept, as
  // this moves no cursor.
  current_.known = false;
}

void CellStream::Forget() {
  row_ = 0;
  current_.known = false;
}

// `shown` has to hold what the terminal shows between the cursor and the target, since those cells
// may be written again. An absolute move is the fallback that needs no known position.
void CellStream::MoveTo(int row, int col, const std::array<ScreenCell, kScreenRows * kScreenCols>& shown) {
  if (row_ == row && col_ == col) return;
  const std::string* best = &seq_.cursorTo[CellIndexOf(row, col)];
  if (row_ == row && col > col_) {
    const std::string& right = seq_.right[static_cast<std::size_t>(col - col_)];
    if (!right.empty() && right.size() < best->size()) best = &right;
    // A short gap in the colour already set costs less written again than jumped over.
    if (current_.known) {
      // Counted in bytes, stopping once the gap costs as much as the move. Against the 4 bytes of
      // "\x1b[3C", three ASCII letters cost 3 and are rewritten, while line-drawing glyphs of 3
      // bytes each reach 6 at the second and lose.
      std::size_t bridge = 0;
      bool sameLook = true;
      for (int c = col_; c < col && sameLook && bridge < best->size(); ++c) {
        const ScreenCell& between = shown[CellIndexOf(row, c)];
        sameLook = LookOf(between.attr, depth_) == current_.look;
        bridge += Glyphs()[between.ch].size();
      }
      if (sameLook && bridge < best->size()) {
        for (int c = col_; c < col; ++c) out_ += Glyphs()[shown[CellIndexOf(row, c)].ch];
        col_ = col;
        return;
      }
    }
  }
  out_ += *best;
  row_ = row;
  col_ = col;
}

void CellStream::SetLook(const CellLook& look) {
  if (current_.known && current_.look == look) return;
  const CellLook& was = current_.look;
  // Bold, blink and reverse are switched off only through the plain sequence, which drops the
  // colours too, so a fresh start sets all of them again. From bold red on black to plain red on
  // black, the parameters "0", "31" and "40" go out as "\x1b[0;31;40m".
  const bool fresh = !current_.known || (was.bold && !look.bold) || (was.blink && !look.blink) ||
                     (was.reverse && !look.reverse);
  if (fresh) Sgr(seq_.plain);
  if (look.bold && (fresh || !was.bold)) Sgr(seq_.bold);
  if (look.blink && (fresh || !was.blink)) Sgr(seq_.blink);
  if (look.reverse && (fresh || !was.reverse)) Sgr(seq_.reverse);
  if (depth_ != ColorDepth::None) {
    if (fresh || was.foreground != look.foreground) Sgr(seq_.foreground[static_cast<std::size_t>(look.foreground)]);
    if (fresh || was.background != look.background) Sgr(seq_.background[static_cast<std::size_t>(look.background)]);
  }
  FlushSgr();
  // `was` refers to this same look, so it is overwritten only after the last comparison.
  current_.look = look;
  current_.known = true;
}

void CellStream::Sgr(const std::string& sequence) {
  if (sequence.empty()) return;
  SgrParts parts = SplitSgr(sequence);
  if (!parts.prefix.empty()) {
    // What was collected earlier has to reach the terminal before this prefix, or the sequences
    // would change order.
    FlushSgr();
    out_ += parts.prefix;
  }
  if (!parts.hasSgr) return;
  if (sgrPending_) pendingSgr_ += ';';
  pendingSgr_ += parts.parameters;
  sgrPending_ = true;
}

void CellStream::FlushSgr() {
  if (!sgrPending_) return;
  out_ += "\x1b[";
  out_ += pendingSgr_;
  out_ += 'm';
  pendingSgr_.clear();
  sgrPending_ = false;
}

void CellStream::Glyph(int row, int col, std::uint8_t ch) {
  out_ += Glyphs()[ch];
  // After the last column the cursor waits to wrap, wherever the terminal keeps it then.
  if (col == kScreenCols) {
    row_ = 0;
  } else {
    // Each entry of Glyphs is one column wide, so the cursor stands on the next cell.
    row_ = row;
    col_ = col + 1;
  }
}

}  // namespace dos::terminal
