// zorb: the game's launcher. Its display is its own, so that it can hand the terminal to each
// runner it starts and take it back afterwards; it plays no sound of its own.
#include <memory>

#include "launcher/launcher.h"
#include "launcher/switchable_display.h"
#include "platform/sound_parts.h"
#include "platform/speaker/silent_speaker.h"
#include "platform/virtual/recording_fm_chip.h"
#include "programs/program_main.h"

namespace {

class NoSound : public dos::SoundParts {
 public:
  dos::FmChip& fm() override { return fm_; }
  dos::Speaker& speaker() override { return speaker_; }

 private:
  dos::RecordingFmChip fm_;
  dos::SilentSpeaker speaker_;
};

}  // namespace

int main(int argc, char** argv) {
  zv::launcher::SwitchableDisplay* display = nullptr;
  return zv::ProgramMain(
      "zorb", argc, argv,
      [&] {
        auto own = std::make_unique<zv::launcher::SwitchableDisplay>();
        display = own.get();
        return zv::ProgramParts{std::move(own), std::make_unique<NoSound>()};
      },
      [&](std::string_view) { return zv::launcher::RunLauncher(*display); });
}
