#pragma once
// The 8x16 glyphs of a Linux console font (PSF1 or PSF2, gzip'd or not), looked up by their
// code page 437 code through the font's Unicode table.
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dos {

constexpr int kGlyphWidthPixels = 8;
constexpr int kGlyphHeightPixels = 16;

// Where the font comes from unless ZORB_FONT names another: Debian ships the PC's own
// character set as this console font.
inline constexpr const char* kDefaultFontPath = "/usr/share/consolefonts/default8x16.psf.gz";

// A font that cannot be used; the message names the file and the fault.
struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One glyph: 16 rows, the leftmost pixel in the top bit.
using Glyph = std::array<std::uint8_t, kGlyphHeightPixels>;

class ConsoleFont {
 public:
  // Reads a PSF font from the bytes of its file (already unpacked); `name` is for messages.
  static ConsoleFont Parse(std::string_view bytes, const std::string& name);
  // Reads the font file, gzip'd or plain. Throws FontError.
  static ConsoleFont Load(const std::filesystem::path& path);
  // The font the window and the pictures use: ZORB_FONT if set, else kDefaultFontPath.
  static ConsoleFont LoadDefault();

  const Glyph& ForCp437(std::uint8_t ch) const { return cp437_[ch]; }

 private:
  std::array<Glyph, 256> cp437_{};
};

}  // namespace dos
