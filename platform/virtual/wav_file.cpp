/*
 * Streams samples behind a fixed 44-byte header whose two size fields start out as for an empty
 * file; Append only counts bytes, and Flush seeks back to write the sizes from that count.
 */
#include "platform/virtual/wav_file.h"

#include <array>
#include <stdexcept>

namespace dos {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;

void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
  // Lowest byte first on any host: 0x1234 in 2 bytes goes out as 34 12.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

WavFile::WavFile(const std::filesystem::path& path, int rateHz) : path_(path) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) throw std::runtime_error("cannot write the WAV file " + path.string());
  const auto rate = static_cast<std::uint32_t>(rateHz);
  out_.write("RIFF", 4);
  // The RIFF size leaves out its own tag and size field, 8 bytes: 36 while there are no samples.
  PutLittle(out_, kHeaderBytes - 8, 4);
  out_.write("WAVEfmt ", 8);
  PutLittle(out_, 16, 4);
  PutLittle(out_, kPcmFormat, 2);
  PutLittle(out_, 1, 2);  // mono
  PutLittle(out_, rate, 4);
  PutLittle(out_, rate * kBitsPerSample / 8, 4);
  PutLittle(out_, kBitsPerSample / 8, 2);
  PutLittle(out_, kBitsPerSample, 2);
  out_.write("data", 4);
  PutLittle(out_, 0, 4);
}

WavFile::~WavFile() { Flush(); }

void WavFile::Append(const std::int16_t* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) PutLittle(out_, static_cast<std::uint16_t>(samples[i]), 2);
  dataBytes_ += static_cast<std::uint32_t>(count * 2);
}

void WavFile::Flush() {
  if (!out_) return;
  std::streampos end = out_.tellp();
  out_.seekp(4);
  PutLittle(out_, kHeaderBytes - 8 + dataBytes_, 4);
  out_.seekp(40);
  PutLittle(out_, dataBytes_, 4);
  // Without this the next Append would start at byte 44, over the first samples.
  out_.seekp(end);
  out_.flush();
}

}  // namespace dos
