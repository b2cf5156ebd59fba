#pragma once
// A 16-bit mono PCM WAV file written as the samples come; the sizes in its header are put
// right whenever it is flushed and when it is closed.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace dos {

class WavFile {
 public:
  // Throws std::runtime_error naming the file when it cannot be written.
  WavFile(const std::filesystem::path& path, int rateHz);
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  void Append(const std::int16_t* samples, std::size_t count);
  void Flush();  // the header made to match what is written so far

 private:
  std::filesystem::path path_;
  std::ofstream out_;
  std::uint32_t dataBytes_ = 0;
};

}  // namespace dos
