/*
 * Packs a demo file's bytes into link data with zlib and base64url, and unpacks such data by the
 * reverse steps. LinkFragmentOf and DemoTextOfLink call ParseDemo for its faults alone and drop
 * the result, so the bytes themselves pass through unchanged. LinkDataOf makes no such check and
 * packs whatever it is given.
 */
#include "demo/demo_link.h"

#include <fcntl.h>
#include <zlib.h>

#include <array>

#include "platform/files/regular_file.h"

namespace zv {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kLinkName[] = "the link";
// A link holds a level's demo: far less than a demo file may be, and far less than a URL may.
constexpr std::size_t kLongestLink = 4u << 20;

[[noreturn]] void Damaged(const std::string& what) { throw DemoError(std::string(kLinkName) + ": " + what); }

std::string Base64Url(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::uint32_t bits = 0;
  int held = 0;
  for (unsigned char byte : bytes) {
    // Bits already written may fall off the top of the word, since only the low held bits still
    // count, and held does not pass 12 here.
    bits = (bits << 8) | byte;
    held += 8;
    while (held >= 6) {
      held -= 6;
      text += kAlphabet[(bits >> held) & 63];
    }
  }
  // The bits left over are filled up with zeros on the right: the byte 0x4D splits into 010011 and
  // 01, the latter becomes 010000, and the text is "TQ".
  if (held > 0) text += kAlphabet[(bits << (6 - held)) & 63];
  return text;
}

std::string FromBase64Url(std::string_view text) {
  std::array<int, 256> value{};
  value.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  std::string bytes;
  std::uint32_t bits = 0;
  int held = 0;
  // Taken as unsigned, because a plain char may be negative and would index before the table.
  for (unsigned char c : text) {
    if (value[c] < 0) Damaged("its data is damaged (it holds a character no link's data has)");
    bits = (bits << 6) | static_cast<std::uint32_t>(value[c]);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  // Fewer than eight bits may remain and are dropped: "TQ" holds twelve, which make one byte and
  // leave four.
  return bytes;
}

}  // namespace

std::string LinkDataOf(std::string_view demoText) {
  uLongf length = compressBound(static_cast<uLong>(demoText.size()));
  std::string packed(length, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(demoText.data()),
                static_cast<uLong>(demoText.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw DemoError("the demo cannot be packed into a link");
  }
  // compress2 takes length as the room it has and sets it to the bytes used, so the unused tail is
  // cut off before encoding.
  packed.resize(length);
  return Base64Url(packed);
}

std::string LinkFragmentOf(const std::string& path) {
  std::string text;
  try {
    text = dos::ReadWholeRegularFile(AT_FDCWD, path, kDemoReadLimit, dos::FinalLink::Followed, path, "a demo",
                                     dos::Missing::CannotBeRead);
  } catch (const dos::FileError& error) {
    throw DemoError(error.what());
  }
  ParseDemo(text, path);  // only a demo becomes a link
  return std::string(kWatchFragment) + LinkDataOf(text);
}

std::string DemoTextOfLink(std::string_view data) {
  if (data.empty()) Damaged("it holds no demo");
  if (data.size() > kLongestLink) Damaged("it is longer than any demo's link");
  const std::string packed = FromBase64Url(data);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) Damaged("it cannot be unpacked here");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string text;
  std::array<char, 16384> chunk{};
  int result = Z_OK;
  // Each pass offers inflate an empty chunk. Data that stops too early brings Z_BUF_ERROR once
  // inflate can get no further, which ends the loop.
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    result = inflate(&stream, Z_NO_FLUSH);
    text.append(chunk.data(), chunk.size() - stream.avail_out);
    // Never more than a demo may hold, however little the link: no bomb unpacks here.
    if (text.size() > kDemoReadLimit) {
      // Damaged throws, so the stream's memory has to be released before it.
      inflateEnd(&stream);
      Damaged("it unpacks to more than a demo may hold");
    }
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  // Both tests are needed: Z_STREAM_END means the stream ended and its check sum matched, and no
  // input left means nothing was added behind it.
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) Damaged("its data is damaged (it does not unpack whole)");
  ParseDemo(text, kLinkName);  // "the link: not a demo (...)" for anything else
  return text;
}

}  // namespace zv
