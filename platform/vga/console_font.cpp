/*
 * Turns the bytes of a PSF font into 256 glyphs held in code page 437 order. LoadDefault chooses a
 * path, Load unpacks that file, and Parse reads either version's header into one Layout, so the
 * checks and the glyph copying are written once. Parse checks the sizes before it copies a glyph,
 * then takes each code through Unicode to a glyph index when the font has a table. Problems with
 * the file or its contents come out as FontError, and nothing is kept between calls.
 */
#include "platform/vga/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/environment/variables.h"
#include "platform/screen/cp437.h"

namespace dos {
namespace {

constexpr std::uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t kPsf1Has512Glyphs = 0x01;
// Either bit is enough: a table follows the glyphs.
constexpr std::uint8_t kPsf1HasTable = 0x02 | 0x04;  // HASTAB, HASSEQ
constexpr std::size_t kPsf1HeaderBytes = 4;
constexpr std::uint16_t kPsf1Separator = 0xFFFF;
constexpr std::uint16_t kPsf1SequenceStart = 0xFFFE;

constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t kPsf2HasTable = 0x01;
constexpr std::size_t kPsf2HeaderBytes = 32;
constexpr std::uint8_t kPsf2Separator = 0xFF;
constexpr std::uint8_t kPsf2SequenceStart = 0xFE;

constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The font's layout, whichever PSF version it came in.
struct Layout {
  std::size_t glyphCount = 0;
  std::size_t glyphBytes = 0;
  // Counted from the start of the file, not from the end of the header.
  std::size_t glyphOffset = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  bool hasTable = false;
};

// Little-endian, built from the highest byte down. Nothing is checked here: the four bytes from
// `at` must exist, which Parse ensures by testing the header length first.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

bool StartsWith(std::string_view bytes, const std::uint8_t* magic, std::size_t size) {
  return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

// Unicode -> glyph, from a PSF1 table: 16-bit code points, each glyph's list ended by 0xFFFF.
std::map<char32_t, std::size_t> Psf1Table(std::string_view table, std::size_t glyphCount) {
  std::map<char32_t, std::size_t> glyphOf;
  std::size_t glyph = 0;
  bool inSequence = false;
  // Stopping at glyphCount keeps every index in the map valid for the glyph copy in Parse, even
  // when the table has more lists than the font has glyphs. An odd last byte is ignored.
  for (std::size_t at = 0; at + 1 < table.size() && glyph < glyphCount; at += 2) {
    // Each byte goes through uint8_t first, since a signed char of 0x80 or more would fill the
    // upper bits with ones. The low byte comes first: 0x41 0x00 gives 0x0041.
    auto u = static_cast<std::uint16_t>(static_cast<std::uint8_t>(table[at]) |
                                        (static_cast<std::uint8_t>(table[at + 1]) << 8));
    if (u == kPsf1Separator) {
      ++glyph;
      inSequence = false;
    } else if (u == kPsf1SequenceStart) {
      inSequence = true;  // combining sequences say nothing about single characters
    } else if (!inSequence) {
      // emplace keeps the first glyph when a later one claims the same character.
      glyphOf.emplace(u, glyph);
    }
  }
  return glyphOf;
}

// Unicode -> glyph, from a PSF2 table: UTF-8, each glyph's list ended by 0xFF.
std::map<char32_t, std::size_t> Psf2Table(std::string_view table, std::size_t glyphCount) {
  std::map<char32_t, std::size_t> glyphOf;
  std::size_t glyph = 0;
  bool inSequence = false;
  // No step in the loop header: each branch moves `at` on by itself, as a character takes one to
  // four bytes.
  for (std::size_t at = 0; at < table.size() && glyph < glyphCount;) {
    auto b = static_cast<std::uint8_t>(table[at]);
    // The two markers are tested before decoding; neither 0xFF nor 0xFE can occur in UTF-8, so
    // they cannot be part of a character.
    if (b == kPsf2Separator) {
      ++glyph;
      inSequence = false;
      ++at;
      continue;
    }
    if (b == kPsf2SequenceStart) {
      inSequence = true;
      ++at;
      continue;
    }
    // The lead byte tells how many bytes follow and which of its bits count. For 0xE2 0x96 0x88,
    // extra is 2 and u starts as 0x2, then becomes 0x96 and finally 0x2588.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t u = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
    ++at;
    for (int k = 0; k < extra && at < table.size(); ++k, ++at) {
      u = (u << 6) | (static_cast<std::uint8_t>(table[at]) & 0x3F);
    }
    // Characters inside a sequence are decoded all the same, because `at` has to get past them.
    if (!inSequence) glyphOf.emplace(u, glyph);
  }
  return glyphOf;
}

std::string ReadGzipOrPlain(const std::filesystem::path& path) {
  // gzopen can fail for lack of memory without setting errno; clearing it first keeps an older
  // error out of the message.
  errno = 0;
  // zlib hands on a file without a gzip header unchanged, so plain fonts need no path of their
  // own.
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) {
    throw FontError("cannot read the console font " + path.string() + ": " +
                    (errno != 0 ? std::strerror(errno) : "out of memory"));
  }
  std::string bytes;
  char chunk[16384];
  for (;;) {
    int got = gzread(file, chunk, sizeof chunk);
    if (got < 0) {
      int code = 0;
      // The text belongs to the open file, so it is copied into a string before gzclose frees it.
      std::string fault = gzerror(file, &code);
      gzclose(file);
      throw FontError("cannot read the console font " + path.string() + ": " + fault);
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  gzclose(file);
  return bytes;
}

}  // namespace

ConsoleFont ConsoleFont::Parse(std::string_view bytes, const std::string& name) {
  auto fault = [&](const std::string& what) { return FontError("console font " + name + ": " + what); };
  Layout layout;
  if (StartsWith(bytes, kPsf1Magic, sizeof kPsf1Magic)) {
    // The signature covers only two bytes, and the mode and glyph size read next are bytes 2 and
    // 3.
    if (bytes.size() < kPsf1HeaderBytes) throw fault("the header is cut short");
    auto mode = static_cast<std::uint8_t>(bytes[2]);
    layout.glyphCount = (mode & kPsf1Has512Glyphs) ? 512 : 256;
    layout.glyphBytes = static_cast<std::uint8_t>(bytes[3]);
    layout.glyphOffset = kPsf1HeaderBytes;
    layout.width = 8;
    // PSF1 glyphs are always 8 pixels wide, one byte a row, so the byte count is also the height.
    layout.height = layout.glyphBytes;
    layout.hasTable = (mode & kPsf1HasTable) != 0;
  } else if (StartsWith(bytes, kPsf2Magic, sizeof kPsf2Magic)) {
    if (bytes.size() < kPsf2HeaderBytes) throw fault("the header is cut short");
    layout.glyphOffset = Le32(bytes, 8);
    layout.hasTable = (Le32(bytes, 12) & kPsf2HasTable) != 0;
    layout.glyphCount = Le32(bytes, 16);
    layout.glyphBytes = Le32(bytes, 20);
    layout.height = Le32(bytes, 24);
    layout.width = Le32(bytes, 28);
    // The upper bound also keeps the subtraction in the glyph count check below from wrapping
    // round.
    if (layout.glyphOffset < kPsf2HeaderBytes || layout.glyphOffset > bytes.size()) {
      throw fault("the header size is impossible");
    }
  } else {
    throw fault("not a PSF font (no PSF1 or PSF2 signature)");
  }
  // Beyond refusing other shapes, this makes glyphBytes 16: the division below cannot be by zero,
  // and each copy fills exactly one Glyph.
  if (layout.width != kGlyphWidthPixels || layout.height != kGlyphHeightPixels ||
      layout.glyphBytes != kGlyphHeightPixels) {
    throw fault("its glyphs are " + std::to_string(layout.width) + "x" + std::to_string(layout.height) +
                "; the text screen needs an 8x16 font");
  }
  // Dividing the room left avoids a product that could overflow. A PSF1 font of 256 glyphs needs 4
  // + 4096 bytes: 4100 bytes leave room for 256, 4099 for only 255, and it is refused.
  if (layout.glyphCount == 0 || layout.glyphCount > (bytes.size() - layout.glyphOffset) / layout.glyphBytes) {
    throw fault("the file is shorter than its " + std::to_string(layout.glyphCount) + " glyphs");
  }

  auto glyphAt = [&](std::size_t index) {
    Glyph glyph{};
    std::memcpy(glyph.data(), bytes.data() + layout.glyphOffset + index * layout.glyphBytes, glyph.size());
    return glyph;
  };
  // The check above keeps this within the file, so substr cannot throw; a table of no bytes just
  // gives an empty map.
  const std::size_t tableOffset = layout.glyphOffset + layout.glyphCount * layout.glyphBytes;
  std::map<char32_t, std::size_t> glyphOf;
  if (layout.hasTable) {
    std::string_view table = bytes.substr(tableOffset);
    // The first signature byte differs between the versions, 0x36 against 0x72, so it alone picks
    // the decoder.
    glyphOf = bytes[0] == static_cast<char>(kPsf1Magic[0]) ? Psf1Table(table, layout.glyphCount)
                                                           : Psf2Table(table, layout.glyphCount);
  }

  ConsoleFont font;
  for (int ch = 0; ch < 256; ++ch) {
    char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(ch));
    // The index is the code itself here; codes past the last glyph stay blank.
    if (!layout.hasTable) {
      // A font without a table is laid out in the PC's own order.
      if (static_cast<std::size_t>(ch) < layout.glyphCount) font.cp437_[ch] = glyphAt(ch);
      continue;
    }
    auto found = glyphOf.find(u);
    // The plain space is tried before the replacement character, so a font listing only the space
    // does not show a visible mark for a no-break space.
    if (found == glyphOf.end() && u == kNoBreakSpace) found = glyphOf.find(U' ');
    if (found == glyphOf.end()) found = glyphOf.find(kReplacementCharacter);
    if (found != glyphOf.end()) font.cp437_[ch] = glyphAt(found->second);  // else blank
  }
  return font;
}

ConsoleFont ConsoleFont::Load(const std::filesystem::path& path) {
  return Parse(ReadGzipOrPlain(path), path.string());
}

ConsoleFont ConsoleFont::LoadDefault() {
  const char* setting = std::getenv(kFontVariable);
  // A font named by the user is final: when it fails, its error goes out as it is and the default
  // is not tried.
  if (setting != nullptr && *setting != '\0') return Load(setting);
  try {
    return Load(kDefaultFontPath);
  } catch (const FontError& error) {
    // Thrown anew only to add the hint on how to get a font.
    throw FontError(std::string(error.what()) +
                    " (Debian's console-data package installs it; ZORB_FONT can name another 8x16 PSF font)");
  }
}

}  // namespace dos
