#pragma once
// Reads back the PNG files we write (8-bit RGB, filter 0), checking every chunk's CRC.
#include <cstdint>
#include <string>
#include <vector>

namespace dos::test {

struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows top to bottom
  std::string fault;                  // empty when the file read cleanly
};

DecodedPng DecodePng(const std::string& bytes);

}  // namespace dos::test
