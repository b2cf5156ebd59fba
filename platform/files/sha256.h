#pragma once
// SHA-256 of some bytes, as sha256sum prints it: 64 lower-case hex digits. The staging of drive
// C: keeps one for each shipped file (STAGED.LST), to tell a file the player changed.
#include <string>
#include <string_view>

namespace dos {

std::string Sha256Hex(std::string_view bytes);

}  // namespace dos
