/*
 * Walks the chunks of a PNG after its signature, checks bounds and CRC, joins the image data,
 * inflates it and turns the lines into 0xRRGGBB pixels. The first fault ends the reading and is
 * named in `fault`, while the other fields keep what was filled in so far. Callers must therefore
 * look at `fault` before they use the size or the pixels.
 */
#include "tests/window/png_reader.h"

#include <zlib.h>

#include <cstring>

namespace dos::test {
namespace {

// The caller makes sure that four bytes are there. The cast matters where char is signed: a byte
// such as 0xD0 would otherwise set all the higher bits.
std::uint32_t Be32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

}  // namespace

DecodedPng DecodePng(const std::string& bytes) {
  DecodedPng png;
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) {
    png.fault = "no PNG signature";
    return png;
  }
  std::string packed;
  bool ended = false;
  // 12 is the smallest chunk: length, type and CRC of 4 bytes each, with no data.
  for (std::size_t at = 8; at + 12 <= bytes.size() && !ended;) {
    const std::uint32_t length = Be32(bytes, at);
    if (at + 12 + length > bytes.size()) {
      png.fault = "a chunk runs past the end";
      return png;
    }
    const std::string type = bytes.substr(at + 4, 4);
    const std::string data = bytes.substr(at + 8, length);
    // The CRC covers type and data but not the length.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), 4 + length);
    if (crc != Be32(bytes, at + 8 + length)) {
      png.fault = "bad CRC in " + type;
      return png;
    }
    if (type == "IHDR") {
      png.width = static_cast<int>(Be32(data, 0));
      png.height = static_cast<int>(Be32(data, 4));
      if (data[8] != 8 || data[9] != 2 || data[12] != 0) {
        png.fault = "not 8-bit RGB, non-interlaced";
        return png;
      }
    } else if (type == "IDAT") {
      // The IDAT chunks together hold one zlib stream, so they are joined before inflating.
      packed += data;
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (!ended) {
    png.fault = "no IEND";
    return png;
  }
  // A filter byte leads each line: 720 pixels take 1 + 2160 bytes.
  const std::size_t lineBytes = 1 + static_cast<std::size_t>(png.width) * 3;
  std::string raw(lineBytes * png.height, '\0');
  uLongf rawSize = raw.size();
  // rawSize goes in as the room and comes back as the size produced; too little data still returns
  // Z_OK, hence the comparison.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                 packed.size()) != Z_OK ||
      rawSize != raw.size()) {
    png.fault = "the image data does not inflate to its size";
    return png;
  }
  for (int y = 0; y < png.height; ++y) {
    const char* line = raw.data() + y * lineBytes;
    if (line[0] != 0) {
      png.fault = "a line with a filter other than none";
      return png;
    }
    for (int x = 0; x < png.width; ++x) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(line + 1 + x * 3);
      png.pixels.push_back((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
    }
  }
  return png;
}

}  // namespace dos::test
