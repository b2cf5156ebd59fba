// The rendered sound of a run: tones where an effect or a note was played, at the pitch it
// was played at, and silence where nothing was. Measured in the samples, not by ear.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "platform/clock/pc_clock.h"
#include "platform/machine.h"
#include "platform/speaker/music_speaker.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"

namespace zv {
namespace {

constexpr double kRateHz = 44100.0;

struct Wav {
  int rateHz = 0;
  int channels = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

Wav ReadWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav wav;
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0) return wav;
  EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8) << "the RIFF size";
  EXPECT_EQ(Little(bytes, 40, 4), bytes.size() - 44) << "the data size";
  wav.channels = static_cast<int>(Little(bytes, 22, 2));
  wav.rateHz = static_cast<int>(Little(bytes, 24, 4));
  wav.bits = static_cast<int>(Little(bytes, 34, 2));
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(Little(bytes, at, 2)));
  }
  return wav;
}

std::size_t SampleOf(double seconds) { return static_cast<std::size_t>(seconds * kRateHz); }

// The loudest sample between two moments.
int Peak(const Wav& wav, double from, double to) {
  int peak = 0;
  for (std::size_t i = SampleOf(from); i < SampleOf(to) && i < wav.samples.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
  }
  return peak;
}

// The period of the tone between two moments, in PC timer cycles, from its rising zero
// crossings; 0 when there is no tone.
double PeriodCycles(const Wav& wav, double from, double to) {
  std::vector<double> rises;
  for (std::size_t i = SampleOf(from) + 1; i < SampleOf(to) && i < wav.samples.size(); ++i) {
    double a = wav.samples[i - 1];
    double b = wav.samples[i];
    if (a < 0 && b >= 0) rises.push_back(static_cast<double>(i - 1) + a / (a - b));
  }
  if (rises.size() < 3) return 0;
  double samples = (rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
  return samples * static_cast<double>(dos::kTimerClockHz) / kRateHz;
}

double Seconds(dos::Cycles cycles) { return static_cast<double>(cycles) / static_cast<double>(dos::kTimerClockHz); }

class WavTest : public ::testing::Test {
 protected:
  void SetUp() override { wavPath = folder.path() / "run.wav"; }

  // Runs `play` on a fresh virtual machine whose sound goes into run.wav through the FM core
  // `core` (ZORB_OPL), and reads the WAV back once the machine is put away.
  Wav Render(const char* core, const std::function<void(dos::VirtualHost&)>& play) {
    ::setenv("ZORB_OPL", core, 1);
    {
      dos::VirtualHost host;
      auto sound = dos::OpenVirtualSound(host, wavPath);
      dos::AttachedMachine attached(dos::M(), host, sound->fm(), sound->speaker());
      game = State{};
      play(host);
    }
    ::unsetenv("ZORB_OPL");
    return ReadWav(wavPath);
  }

  test::GameFolderFixture folder;
  std::filesystem::path wavPath;
};

// A sine on channel 0 at 440 Hz: F-number 580 in block 4, carrier only, held while keyed on,
// released at once when keyed off.
const std::string kToneOn = "&h12&h01&h21&h3F&h00&hF0&hF0&h0F&h0F&h44&h00&h01&h00&h00&h32   0";
const std::string kToneOff = "&h12&h01&h21&h3F&h00&hF0&hF0&h0F&h0F&h44&h00&h01&h00&h00&h12   0";
constexpr double kToneOnPeriodCycles = 1193182.0 * 65536 / (580 * 49716.0);

TEST_F(WavTest, AnEffectSoundsFromTheMomentItIsPlayedAndTheSpeakerAtItsPitch) {
  for (const char* core : {"nuked", "woody"}) {
    Wav wav = Render(core, [](dos::VirtualHost& host) {
      host.WaitUntil(dos::kTimerClockHz / 2);
      PlaySoundEffect(kToneOn);
      host.WaitUntil(dos::kTimerClockHz);
      PlaySoundEffect(kToneOff);
      host.WaitUntil(dos::kTimerClockHz * 3 / 2);
      dos::M().Play("MB O2 L4 A");  // 2711 cycles: the speaker's 440 Hz, for 7/8 of half a second
      host.WaitUntil(dos::kTimerClockHz * 5 / 2);
    });
    EXPECT_EQ(wav.rateHz, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(Peak(wav, 0.0, 0.499), 0) << core << ": nothing before the effect";
    EXPECT_GT(Peak(wav, 0.5, 0.52), 1000) << core << ": the effect starts when it is played";
    EXPECT_NEAR(PeriodCycles(wav, 0.52, 0.98), kToneOnPeriodCycles, 10) << core;
    EXPECT_LT(Peak(wav, 1.1, 1.499), 50) << core << ": keyed off, released";
    EXPECT_NEAR(PeriodCycles(wav, 1.5, 1.93), 2711, 2) << core;
    EXPECT_LT(Peak(wav, 1.94, 2.0), 50) << core << ": the last eighth of the note is silence";
    EXPECT_EQ(wav.samples.size(), SampleOf(2.5)) << core << ": the WAV runs to the run's end";
  }
}

// How strongly a frequency sounds between two moments: the tone's amplitude, as a fraction of
// full scale (Goertzel).
double Strength(const Wav& wav, double from, double to, double hz) {
  const double w = 2 * M_PI * hz / kRateHz;
  double s1 = 0;
  double s2 = 0;
  std::size_t n = 0;
  for (std::size_t i = SampleOf(from); i < SampleOf(to) && i < wav.samples.size(); ++i, ++n) {
    const double s0 = wav.samples[i] / 32768.0 + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  if (n == 0) return 0;
  return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2)) / static_cast<double>(n);
}

TEST_F(WavTest, ASecondEffectOnAChannelReplacesTheFirstAndOtherChannelsSoundTogether) {
  const std::string kOctaveUp = "&h12&h01&h21&h3F&h00&hF0&hF0&h0F&h0F&h44&h00&h01&h00&h00&h36   0";  // 880 Hz
  const std::string kOnChannelOne = "&h12&h01&h21&h3F&h00&hF0&hF0&h0F&h0F&h44&h00&h01&h00&h00&h32   1";
  for (const char* core : {"nuked", "woody"}) {
    Wav wav = Render(core, [&](dos::VirtualHost& host) {
      PlaySoundEffect(kToneOn);
      PlaySoundEffect(kOctaveUp);  // at once, on the same channel
      host.WaitUntil(dos::kTimerClockHz / 2);
      PlaySoundEffect(kOnChannelOne);
      host.WaitUntil(dos::kTimerClockHz);
    });
    const double kHeard = 0.05;  // a tone at about a tenth of full scale gives 0.1
    EXPECT_GT(Strength(wav, 0.02, 0.48, 880), kHeard) << core << ": the second effect sounds";
    EXPECT_LT(Strength(wav, 0.02, 0.48, 440), kHeard / 20) << core << ": the first is gone";
    EXPECT_GT(Strength(wav, 0.52, 0.98, 880), kHeard) << core << ": channel 0 sounds on";
    EXPECT_GT(Strength(wav, 0.52, 0.98, 440), kHeard) << core << ": with channel 1";
  }
}

// The notes of a run, as the speaker lays them out for the lines the log says were queued.
std::vector<dos::TimedNote> NotesOfTheLog(const std::string& log, const std::vector<std::string>& lines) {
  struct Log : dos::NoteSink {
    void Sound(const dos::TimedNote& note) override { notes.push_back(note); }
    std::vector<dos::TimedNote> notes;
  } heard;
  dos::MusicSpeaker speaker(&heard);
  std::istringstream events(log);
  std::string event;
  while (std::getline(events, event)) {
    std::istringstream words(event);
    long frame = 0;
    std::string what;
    int line = 0;
    // Each line after the first is queued before the one before it ends, so its notes start
    // where that one's end whatever the moment within the frame.
    if (words >> frame >> what && what == "music" && words >> line) {
      speaker.Play(lines[static_cast<std::size_t>(line - 1)], static_cast<dos::Cycles>(frame) * dos::kFramePeriodCycles);
    }
  }
  return heard.notes;
}

TEST_F(WavTest, ARunsMusicStandsInTheWavWhereTheLogPutsIt) {
  folder.CopyFixture("basic");  // eight notes, then a quarter's pause, over and over
  SimOptions options;
  options.dir = folder.path();
  options.maxFrames = 100;
  options.wavFile = wavPath;
  SimResult result = Simulate(options);
  ASSERT_EQ(result.exitStatus, 3) << result.error;
  Wav wav = ReadWav(wavPath);
  const std::vector<std::string> lines = {"MB T120 O3 L8 CDEFGAB", "MB O4 L8 C", "MB P4"};
  std::vector<dos::TimedNote> notes = NotesOfTheLog(result.log, lines);
  ASSERT_GE(notes.size(), 16u) << result.log;
  constexpr double kEdge = 0.005;  // keep clear of each note's two ends
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double start = Seconds(notes[i].start);
    const double soundEnd = Seconds(notes[i].start + notes[i].soundingCycles);
    if (SampleOf(soundEnd) > wav.samples.size()) break;
    EXPECT_NEAR(PeriodCycles(wav, start + kEdge, soundEnd - kEdge), notes[i].periodCycles, 2) << "note " << i << " at " << start;
    const double next = i + 1 < notes.size() ? Seconds(notes[i + 1].start) : soundEnd + 0.5;
    EXPECT_EQ(Peak(wav, soundEnd + kEdge, next - kEdge), 0) << "between note " << i << " and the next";
  }
  // The pause of line 3: half a second of nothing, from 2.0 s.
  EXPECT_EQ(Peak(wav, 2.0, 2.5), 0);
}

// The frame of the first log line with this event, and the frame of its last.
std::pair<long, long> FramesOf(const std::string& log, const std::string& event) {
  long first = -1;
  long last = -1;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t space = line.find(' ');
    if (line.substr(space + 1) != event) continue;
    long frame = std::stol(line.substr(0, space));
    if (first < 0) first = frame;
    last = frame;
  }
  return {first, last};
}

// A whole level, lost on time with the player standing still: the warning effect in the last
// five seconds, the two closing effects at the end. Music off: line 1 alone at the start.
TEST_F(WavTest, ALevelsEffectsStandInTheWavWhereTheLogPutsThem) {
  folder.CopyFixture("basic");
  folder.Write("Settings.CFG", test::Lines({"Zorb", "1", "OFF", "1", "ON"}));
  std::vector<std::string> effects(26, std::string());
  effects[18] = kToneOn;                                                           // 440 Hz, channel 0
  effects[4] = "&h12&h01&h21&h3F&h00&hF0&hF0&h0F&h0F&h44&h00&h01&h00&h00&h36   1";  // an octave up, channel 1
  effects[20] = "&h12&h01&h21&h3F&h00&hF0&hF0&h0F&h0F&h44&h00&h01&h00&h00&h12   2";  // keyed off: silent
  folder.Write("zorb.sfx", test::Lines(effects));
  SimOptions options;
  options.dir = folder.path();
  options.wavFile = wavPath;
  SimResult result = Simulate(options);
  ASSERT_EQ(result.exitStatus, 0) << result.error;
  ASSERT_NE(result.log.find("end lost"), std::string::npos);
  Wav wav = ReadWav(wavPath);

  // The effect is played in the frame before the one the log names (the frame count has
  // already gone up), and each frame begins one PC tick after the one before.
  auto frameStart = [](long frame) { return Seconds(static_cast<dos::Cycles>(frame) * dos::kFramePeriodCycles); };
  const auto [firstWarning, lastWarning] = FramesOf(result.log, "sfx 18");
  ASSERT_GT(firstWarning, 0) << result.log;
  const double warning = frameStart(firstWarning - 1);
  EXPECT_EQ(Peak(wav, 2.0, warning - 0.001), 0) << "nothing between music line 1 and the first warning";
  EXPECT_GT(Peak(wav, warning, warning + 0.005), 1000) << "the warning sounds from its frame on";
  EXPECT_NEAR(PeriodCycles(wav, warning + 0.005, warning + 0.05), kToneOnPeriodCycles, 10);

  const auto [closing, unused] = FramesOf(result.log, "sfx 4");
  ASSERT_GE(closing, lastWarning);
  const double end = frameStart(closing - 1);  // the last frame takes no time; the closing steps follow it
  EXPECT_NEAR(PeriodCycles(wav, end + 0.005, end + 0.4), kToneOnPeriodCycles / 2, 5) << "effect 4, an octave up";
  EXPECT_NEAR(PeriodCycles(wav, end - 0.045, end - 0.005), kToneOnPeriodCycles, 10) << "before it, the warning alone";
  EXPECT_GE(static_cast<double>(wav.samples.size()) / kRateHz, end + 0.45) << "the closing effect rings on in the WAV";
}

TEST_F(WavTest, AFileThatCannotBeWrittenIsNamed) {
  dos::VirtualHost host;
  std::filesystem::path bad = folder.path() / "no-such-folder" / "x.wav";
  try {
    dos::OpenVirtualSound(host, bad);
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace zv
