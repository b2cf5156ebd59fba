/*
 * Encodes pixels as an 8-bit RGB PNG and writes it to disk. EncodePng drops the alpha byte,
 * compresses all scan lines with zlib in one go and wraps the result in a single IDAT chunk;
 * WritePng puts those bytes in a side file and renames it into place. Failures to compress or
 * write are thrown as PngError.
 */
#include "platform/vga/png_file.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace dos {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kSignatureBytes = 8;
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgb = 2;
constexpr std::uint8_t kFilterNone = 0;

// PNG stores its numbers with the highest byte first.
void AppendBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Length, type, data, and the CRC of type and data.
void AppendChunk(std::string& out, const char type[4], const std::string& data) {
  AppendBe32(out, static_cast<std::uint32_t>(data.size()));
  // Marks where the CRC begins: it covers type and data but not the length just written.
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()));
  AppendBe32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string EncodePng(const std::uint8_t* rgba, int width, int height, int pitchBytes) {
  // Each scan line: its filter byte, then R, G, B of every pixel.
  std::string raw;
  // A picture of 2x2 pixels takes 2 * (1 + 2 * 3) = 14 bytes.
  raw.reserve(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 3));
  for (int y = 0; y < height; ++y) {
    raw += static_cast<char>(kFilterNone);
    // Lines are found by pitch, not by width * 4, so padding at the end of a row is skipped.
    const std::uint8_t* line = rgba + static_cast<std::size_t>(y) * pitchBytes;
    for (int x = 0; x < width; ++x) raw.append(reinterpret_cast<const char*>(line + x * 4), 3);
  }
  // packedSize goes in as the room available, enough for the worst case, and comes back as the
  // bytes used; the resize below cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    throw PngError("cannot compress the picture");
  }
  packed.resize(packedSize);

  std::string header;
  AppendBe32(header, static_cast<std::uint32_t>(width));
  AppendBe32(header, static_cast<std::uint32_t>(height));
  header += static_cast<char>(kBitDepth);
  header += static_cast<char>(kColourTypeRgb);
  header += '\0';  // deflate
  header += '\0';  // adaptive filtering, per line
  header += '\0';  // not interlaced

  // The length is given because the array also holds the literal's closing zero, which must not
  // reach the file.
  std::string png(kSignature, kSignatureBytes);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  // An empty chunk still takes 12 bytes: a zero length, the type and its CRC.
  AppendChunk(png, "IEND", {});
  return png;
}

std::string EncodePng(const TextPicture& picture) {
  return EncodePng(picture.rgba.data(), TextPicture::kWidth, TextPicture::kHeight, TextPicture::kPitchBytes);
}

void WritePng(const std::filesystem::path& path, const TextPicture& picture) {
  const std::string bytes = EncodePng(picture);
  // The side file lies in the same folder, so the rename stays on one file system and a reader
  // never meets a half-written picture under the final name.
  std::filesystem::path partial = path;
  partial += ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, as the last buffered bytes are written only now and a full disk may
    // show up here.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      throw PngError("cannot write the picture " + path.string() + ": " + std::strerror(errno));
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) {
    std::error_code ignored;
    // The side file is not left behind; a failure to remove it must not hide the rename's own
    // error.
    std::filesystem::remove(partial, ignored);
    throw PngError("cannot write the picture " + path.string() + ": " + error.message());
  }
}

}  // namespace dos
