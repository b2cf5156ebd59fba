// UCASE$ of Settings.CFG's fields, apart from LoadSettings so that the launcher can share it.
#include "engine/runner/settings.h"

#include "platform/text/ascii_upper.h"

namespace zv {

std::string UpperCase(std::string_view cp437) {
  std::string out = dos::AsciiUpper(cp437);
  for (char& c : out) {
    switch (static_cast<unsigned char>(c)) {
      case 0x84: c = '\x8E'; break;  // ä
      case 0x94: c = '\x99'; break;  // ö
      case 0x81: c = '\x9A'; break;  // ü
      case 0x82: c = '\x90'; break;  // é
      case 0xA4: c = '\xA5'; break;  // ñ
      case 0x86: c = '\x8F'; break;  // å
      case 0x87: c = '\x80'; break;  // ç
      default: break;
    }
  }
  return out;
}

}  // namespace zv
