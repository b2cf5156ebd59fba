#pragma once
// PNG files of the screen: 8-bit RGB, one IDAT, written by us with zlib's deflate and CRC.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/vga/text_picture.h"

namespace dos {

struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The PNG bytes of an RGBA picture (alpha dropped); `pitchBytes` per row.
std::string EncodePng(const std::uint8_t* rgba, int width, int height, int pitchBytes);
std::string EncodePng(const TextPicture& picture);

// Writes the picture whole or not at all (a new file beside it, renamed over it). Throws
// PngError naming the file.
void WritePng(const std::filesystem::path& path, const TextPicture& picture);

}  // namespace dos
