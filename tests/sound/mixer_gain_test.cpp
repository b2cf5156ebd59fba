// The player's volumes: the music (the speaker) and the effects (the FM card) each scaled by
// its own gain in the mix, and ZORB_VOLUME as the launcher hands them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/audio_clock.h"
#include "platform/audio/audio_mixer.h"
#include "platform/sound_parts.h"

namespace dos {
namespace {

constexpr int kSamples = 4410;  // a tenth of a second

// A tone on the card's channel 0: modulator and carrier at full level, key on.
void Effect(AudioMixer& mixer) {
  const std::uint8_t writes[][2] = {{0x20, 0x01}, {0x23, 0x01}, {0x40, 0x10}, {0x43, 0x00}, {0x60, 0xF0},
                                    {0x63, 0xF0}, {0x80, 0x00}, {0x83, 0x00}, {0xA0, 0x44}, {0xC0, 0x00},
                                    {0xB0, 0x32}};
  for (const auto& w : writes) mixer.Write(0, w[0], w[1]);
}

// The loudest sample of a tenth of a second of effect or music at these gains.
int Peak(bool music, float musicGain, float effectsGain) {
  AudioMixer mixer(OplCoreKind::Nuked);
  mixer.SetGains(musicGain, effectsGain);
  if (music) {
    mixer.Sound({0, kTimerClockHz / 10, 2712});  // about 440 Hz
  } else {
    Effect(mixer);
  }
  std::vector<std::int16_t> out(kSamples);
  mixer.Render(out.data(), kSamples, 0);
  int peak = 0;
  for (std::int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(MixerGainTest, EachPartHasItsOwnGain) {
  for (const bool music : {true, false}) {
    const int full = Peak(music, 1.0f, 1.0f);
    ASSERT_GT(full, 1000) << (music ? "the music" : "the effect") << " sounds";
    const float half = music ? Peak(true, 0.5f, 1.0f) : Peak(false, 1.0f, 0.5f);
    EXPECT_NEAR(half / full, 0.5, 0.05) << (music ? "music" : "effects") << " at half";
    EXPECT_EQ(music ? Peak(true, 0.0f, 1.0f) : Peak(false, 1.0f, 0.0f), 0) << "silent at 0";
    EXPECT_EQ(music ? Peak(true, 1.0f, 0.0f) : Peak(false, 0.0f, 1.0f), full) << "the other gain leaves it alone";
  }
}

TEST(MixerGainTest, VolumesAsTheLauncherHandsThemOver) {
  struct Row {
    const char* text;
    int music;
    int effects;
  };
  const Row rows[] = {
      {nullptr, 100, 100},                 // not set: full
      {"music=40 effects=0", 40, 0},
      {"effects=70", 100, 70},             // a part missing stays full
      {"music=140 effects=x", 100, 100},   // out of range, unreadable: full
      {"music=-5 effects=55%", 100, 100},
  };
  for (const Row& row : rows) {
    const Volumes volumes = ParseVolumes(row.text);
    EXPECT_EQ(volumes.musicPercent, row.music) << (row.text ? row.text : "unset");
    EXPECT_EQ(volumes.effectsPercent, row.effects) << (row.text ? row.text : "unset");
  }
}

}  // namespace
}  // namespace dos
