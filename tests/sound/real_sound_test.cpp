// The real programs' sound on a machine without a sound card: it opens all the same, takes
// the card's writes, and keeps the music's time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sound_parts.h"

namespace dos {
namespace {

TEST(RealSound, WithoutADeviceTheTimingStaysTheSame) {
  // "dummy" plays into nothing; an unknown driver makes SDL refuse; ALSA without a card sets
  // up and then finds no device (and is given back beside the game).
  for (const char* driver : {"dummy", "no-such-driver", "alsa"}) {
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    std::unique_ptr<SoundParts> sound = OpenSound();
    ASSERT_NE(sound, nullptr) << driver;
    sound->fm().Out(kFmAddressPort, 0xB0, 10);
    sound->fm().Out(kFmDataPort, 0x32, 10);
    EXPECT_EQ(sound->speaker().Play("MF L8 C", 1000), 1000u + 298295) << driver;
    EXPECT_EQ(sound->speaker().Play("MB C D", 400'000), 400'000u) << driver;
    EXPECT_EQ(sound->speaker().NextQueueEvent(), 400'000u + 298295) << driver << ": idle by then, so C at once and D after it";
    EXPECT_THROW(sound->speaker().Check("E+"), MusicError) << driver;
  }
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace dos
