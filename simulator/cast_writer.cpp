/*
 * Turns successive text screens into timed terminal output, one JSON line per change. Each screen
 * is compared with the last one written, and only differing cells become escape sequences and
 * UTF-8 text; a screen without changes writes nothing. The constructor writes the header line, so
 * it comes before every event. The first event clears the terminal and draws all cells, which
 * later differences rely on.
 */
#include "simulator/cast_writer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/screen/cp437.h"
#include "platform/vga/vga_palette.h"

namespace zv {
namespace {

constexpr std::string_view kStart = "\x1b[?25l\x1b[2J";  // no cursor, a clear screen

// Splits 0xRRGGBB into decimal parts: 0xAA5500 gives "170;85;0". The top byte must be zero, as the
// red part is not masked.
void AppendColour(std::string& out, std::uint32_t rgb) {
  out += std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

// The VGA attribute byte as one SGR: foreground, background (3 bits), blinking.
void AppendLook(std::string& out, std::uint8_t attr) {
  // The leading 0 resets the look first; without it, blinking would carry over to later cells.
  // Attribute 0x9E gives foreground 14, background 1 and blinking.
  out += "\x1b[0;38;2;";
  AppendColour(out, dos::kVgaPalette[attr & 0x0F]);
  out += ";48;2;";
  AppendColour(out, dos::kVgaPalette[(attr >> 4) & 0x07]);
  if (attr & 0x80) out += ";5";
  out += "m";
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    // Unsigned, because UTF-8 bytes from 0x80 up could be negative as char and be escaped as
    // control characters.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace

std::string CastFrame(const std::array<dos::ScreenCell, dos::kScreenRows * dos::kScreenCols>& shown,
                      const dos::TextScreen& screen, bool everything) {
  std::string out;
  // No cell has row 0, so the first cell written always gets a cursor position.
  int cursorRow = 0;
  int cursorCol = 0;
  int look = -1;
  for (int row = 1; row <= dos::kScreenRows; ++row) {
    for (int col = 1; col <= dos::kScreenCols; ++col) {
      const dos::ScreenCell& cell = screen.At(row, col);
      if (!everything && cell == shown[(row - 1) * dos::kScreenCols + (col - 1)]) continue;
      if (row != cursorRow || col != cursorCol) out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
      if (cell.attr != look) {
        AppendLook(out, cell.attr);
        look = cell.attr;
      }
      dos::AppendUtf8(out, dos::Cp437ToUnicode(cell.ch));
      cursorRow = row;
      // After column 80 this is 81, which matches no cell, so the next row starts with an explicit
      // position and does not depend on how the terminal wraps.
      cursorCol = col + 1;
    }
  }
  return out;
}

CastWriter::CastWriter(const std::filesystem::path& file, dos::Host& clock)
    : out_(file, std::ios::binary | std::ios::trunc), file_(file), clock_(clock) {
  if (!out_) throw std::runtime_error("cannot write the cast " + file.string());
  out_ << "{\"version\": 2, \"width\": " << dos::kScreenCols << ", \"height\": " << dos::kScreenRows
       << ", \"env\": {\"TERM\": \"xterm-256color\"}, \"title\": \"Zorbs Voyra\"}\n";
}

void CastWriter::Present(const dos::TextScreen& screen) { PresentAt(screen, clock_.Now()); }

void CastWriter::PresentLast(const dos::TextScreen& screen) {
  const auto held = static_cast<dos::Cycles>(kEndScreenHeldSeconds * dos::kTimerClockHz);
  // Counted from the last event written, not the last call. If that was at 10 s and the clock says
  // 10.1 s, the stamp is 12 s.
  PresentAt(screen, std::max(clock_.Now(), lastShown_ + held));
}

void CastWriter::PresentAt(const dos::TextScreen& screen, dos::Cycles at) {
  std::string frame = CastFrame(shown_, screen, first_);
  // Leaving here keeps lastShown_ at the last visible change.
  if (frame.empty()) return;
  if (first_) frame = std::string(kStart) + frame;
  first_ = false;
  shown_ = screen.Save().cells;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.6f", static_cast<double>(at) / dos::kTimerClockHz);
  lastShown_ = at;
  out_ << "[" << stamp << ", \"o\", " << JsonString(frame) << "]\n";
  // Flushing each event leaves whole lines behind if the run breaks off, and brings a write error
  // to light at once.
  out_.flush();
  if (!out_) throw std::runtime_error("cannot write the cast " + file_.string());
}

}  // namespace zv
