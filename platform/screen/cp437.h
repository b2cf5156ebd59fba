#pragma once
// Code page 437 and Unicode: the glyphs the PC's character ROM drew.
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// The Unicode character that shows CP437 code `ch`, with the usual pictures for 0x01-0x1F and 0x7F.
char32_t Cp437ToUnicode(std::uint8_t ch);
// The CP437 code for a Unicode character; '?' when the code page has none.
std::uint8_t UnicodeToCp437(char32_t u);

// UTF-8 of one code point, and of a whole CP437 text.
void AppendUtf8(std::string& out, char32_t u);
std::string Cp437ToUtf8(std::string_view cp437);
// CP437 of a UTF-8 text (used for texts written in the source as UTF-8).
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace dos
