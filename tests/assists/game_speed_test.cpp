// The game speed: machine time at a share of the wall clock (the real host's wall clock is
// the test's, moved by each wait), the same machine time and timer ticks at every speed, and
// the sound stamped at the slowed pace with its notes at their pitch.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/audio_clock.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/slowed_stamps.h"
#include "platform/clock/game_speed.h"
#include "platform/environment/variables.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/silent_sound.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

using namespace std::chrono_literals;
using dos::Cycles;
constexpr Cycles kFrame = dos::kFramePeriodCycles;

// A keyboard whose waits spend the wall clock's time exactly, and never bring a key.
class WallKeys : public dos::KeySource {
 public:
  explicit WallKeys(std::chrono::nanoseconds& wall) : wall_(wall) {}
  bool WaitForInput(std::chrono::nanoseconds timeout) override {
    wall_ += timeout;
    return false;
  }
  void Pump(dos::KeyBuffer&) override {}

 private:
  std::chrono::nanoseconds& wall_;
};

struct NoPresenter : dos::Presenter {
  void Present(const dos::TextScreen&) override {}
};

struct SpeedCase {
  const char* why;
  int percent;
  double wallPerFrameMs;  // a frame of 65,536 cycles is 54.925 ms at full speed
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.why; }

class GameSpeedTest : public ::testing::TestWithParam<SpeedCase> {
 protected:
  dos::TextScreen screen;
  NoPresenter presenter;
  std::chrono::nanoseconds wall{1'000'000'000'000};
  WallKeys keyboard{wall};
  dos::RealHost host{screen, presenter, keyboard, [this] { return wall; }};
};

int ticks = 0;
void CountTick() { ++ticks; }

TEST_P(GameSpeedTest, MachineTimeRunsAtItsShareOfTheWallClock) {
  const SpeedCase& c = GetParam();
  host.RunAt(c.percent);
  dos::SilentSound sound;
  dos::Machine& machine = dos::M();
  machine.keys = dos::KeyBuffer{};
  dos::AttachedMachine attached(machine, host, sound.fm(), sound.speaker());
  ticks = 0;
  machine.InstallTimer(1.0, CountTick);
  machine.SetTimer(dos::Trap::On);
  const std::chrono::nanoseconds start = wall;
  constexpr long kFrames = 54;
  for (long frame = 0; frame <= kFrames; ++frame) machine.BeginFrame(frame);
  EXPECT_EQ(machine.Now(), kFrames * kFrame) << "the frames' machine time is the same at every speed";
  EXPECT_EQ(ticks, 3) << "a timer tick each 18 frames, at every speed";
  const double perFrameMs = std::chrono::duration<double, std::milli>(wall - start).count() / kFrames;
  EXPECT_NEAR(perFrameMs, c.wallPerFrameMs, 0.001);
}

const SpeedCase kSpeeds[] = {
    {"full speed is the machine's own", 100, 54.925},
    {"ninety per cent", 90, 61.028},
    {"seventy per cent", 70, 78.464},
    {"half speed takes twice the wall time", 50, 109.850},
};
INSTANTIATE_TEST_SUITE_P(Speeds, GameSpeedTest, ::testing::ValuesIn(kSpeeds), ByWhy());

// A speed set after play has begun takes up from where machine time stands.
TEST(GameSpeed, ASpeedChangedMidwayNeitherJumpsNorStops) {
  dos::TextScreen screen;
  NoPresenter presenter;
  std::chrono::nanoseconds wall{5'000'000'000};
  WallKeys keyboard{wall};
  dos::RealHost host{screen, presenter, keyboard, [&] { return wall; }};
  host.WaitUntil(10 * kFrame);
  host.RunAt(50);
  const std::chrono::nanoseconds before = wall;
  host.WaitUntil(11 * kFrame);
  EXPECT_EQ(host.Now(), 11 * kFrame);
  const double frameMs = std::chrono::duration<double, std::milli>(wall - before).count();
  EXPECT_NEAR(frameMs, 109.850, 0.001);
}

struct SpeedTextCase {
  const char* why;
  const char* text;
  int percent;  // 0: refused
};
void PrintTo(const SpeedTextCase& c, std::ostream* os) { *os << c.why; }

class SpeedText : public ::testing::TestWithParam<SpeedTextCase> {};

TEST_P(SpeedText, IsReadOrRefusedByName) {
  const SpeedTextCase& c = GetParam();
  if (c.percent != 0) {
    EXPECT_EQ(dos::ParseGameSpeed(c.text), c.percent);
    return;
  }
  try {
    dos::ParseGameSpeed(c.text);
    FAIL() << "read " << c.text;
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()).rfind("ZORB_SPEED=", 0), 0u) << error.what();
  }
}

const SpeedTextCase kSpeedTexts[] = {
    {"half", "50", 50},
    {"seventy", "70", 70},
    {"full", "100", 100},
    {"between the tens", "75", 0},
    {"slower than half", "40", 0},
    {"faster than the machine", "110", 0},
    {"no number", "fast", 0},
    {"a number with more after it", "70%", 0},
    {"negative", "-50", 0},
    {"empty", "", 0},
};
INSTANTIATE_TEST_SUITE_P(Texts, SpeedText, ::testing::ValuesIn(kSpeedTexts), ByWhy());

TEST(GameSpeed, TheEnvironmentGivesFullSpeedWhenUnset) {
  ::unsetenv(dos::kSpeedVariable);
  EXPECT_EQ(dos::GameSpeedFromEnvironment(), 100);
  ::setenv(dos::kSpeedVariable, "60", 1);
  EXPECT_EQ(dos::GameSpeedFromEnvironment(), 60);
  ::setenv(dos::kSpeedVariable, "65", 1);
  EXPECT_THROW(dos::GameSpeedFromEnvironment(), std::invalid_argument);
  EXPECT_EQ(dos::GameSpeedOrFullSpeed(), 100);
  ::unsetenv(dos::kSpeedVariable);
}

// What the sound side is handed at half speed: the same notes and writes at twice the time.
struct Stamps : dos::FmWriteSink, dos::NoteSink {
  void Write(Cycles when, std::uint8_t, std::uint8_t) override { writes.push_back(when); }
  void Sound(const dos::TimedNote& note) override { notes.push_back(note); }
  std::vector<Cycles> writes;
  std::vector<dos::TimedNote> notes;
};

TEST(SlowedSound, NotesLastLongerAtTheirPitchAndWritesComeLater) {
  Stamps out;
  dos::SlowedStamps slowed(out, out, 50);
  slowed.Sound({1000, 3000, 2711});
  slowed.Write(5000, 0xA0, 0x44);
  ASSERT_EQ(out.notes.size(), 1u);
  EXPECT_EQ(out.notes[0], (dos::TimedNote{2000, 6000, 2711})) << "twice as late, twice as long, the same period";
  EXPECT_EQ(out.writes, (std::vector<Cycles>{10000}));
}

// The speaker's note through the mixer, at full and at half speed: a sound of twice the
// samples with the same period between its rising edges.
struct Heard {
  long soundingSamples = 0;
  double periodSamples = 0;
};

Heard Render(int percent) {
  dos::AudioMixer mixer(dos::OplCoreKind::Woody);
  dos::SlowedStamps slowed(mixer, mixer, percent);
  const Cycles period = dos::kTimerClockHz / 440;  // an A
  slowed.Sound({0, dos::kTimerClockHz / 4, static_cast<std::uint32_t>(period)});
  std::vector<std::int16_t> samples(dos::kAudioRateHz);
  mixer.Render(samples.data(), static_cast<int>(samples.size()), 0);
  Heard heard;
  std::vector<long> rises;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (std::abs(samples[i]) > 100) heard.soundingSamples = static_cast<long>(i);
    if (samples[i - 1] <= 0 && samples[i] > 0) rises.push_back(static_cast<long>(i));
  }
  if (rises.size() > 2) heard.periodSamples = static_cast<double>(rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
  return heard;
}

TEST(SlowedSound, TheSpeakerKeepsItsPitchAtHalfSpeed) {
  const Heard full = Render(100), half = Render(50);
  EXPECT_NEAR(full.periodSamples, 44100.0 / 440, 0.5);
  EXPECT_NEAR(half.periodSamples, full.periodSamples, 0.5) << "the same pitch";
  EXPECT_NEAR(static_cast<double>(half.soundingSamples), 2.0 * static_cast<double>(full.soundingSamples), 200)
      << "twice as long";
}

}  // namespace
}  // namespace zv::test
