/*
 * Reads the fields in file order, dropping those it has no use for; any music text but OFF, in
 * either case, leaves the refills on.
 */
#include "engine/runner/settings.h"

#include "engine/data_file.h"
#include "engine/state.h"

namespace zv {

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
