#pragma once
// Settings.CFG: five fields; field 3 switches the music, field 5 the sound effects.
#include <string>
#include <string_view>

namespace zv {

inline constexpr char kSettingsFile[] = "Settings.CFG";

void LoadSettings();
// UCASE$ with the code page's own letters: a-z, and ä ö ü é ñ å ç to their capitals.
std::string UpperCase(std::string_view cp437);

}  // namespace zv
