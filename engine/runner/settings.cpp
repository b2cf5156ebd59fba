#include "engine/runner/settings.h"

#include "engine/runner/data_file.h"
#include "engine/state.h"

namespace zv {

std::string UpperCase(std::string_view cp437) {
  std::string out(cp437);
  for (char& c : out) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') {
      b = static_cast<unsigned char>(b - 'a' + 'A');
    } else {
      switch (b) {
        case 0x84: b = 0x8E; break;  // ä
        case 0x94: b = 0x99; break;  // ö
        case 0x81: b = 0x9A; break;  // ü
        case 0x82: b = 0x90; break;  // é
        case 0xA4: b = 0xA5; break;  // ñ
        case 0x86: b = 0x8F; break;  // å
        case 0x87: b = 0x80; break;  // ç
        default: break;
      }
    }
    c = static_cast<char>(b);
  }
  return out;
}

void LoadSettings() {
  DataFile file = DataFile::Open(kSettingsFile);
  file.ReadField();
  file.ReadField();
  game.musicSetting = UpperCase(file.ReadField());
  file.ReadField();
  game.soundSetting = UpperCase(file.ReadField());
  game.musicOff = game.musicSetting == "OFF" ? 1 : 0;
}

}  // namespace zv
