// The sound of a steered run: silent until told to sound, then on the output's own clock;
// paused, it cuts what it set sounding; sounding again from a moment, it sets the card's
// registers as they stand there and the speaker's notes going again from the note that moment
// had reached; a moment put back brings its own card and notes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/steered_sound.h"
#include "platform/fm/fm_chip.h"
#include "platform/speaker/music_speaker.h"
#include "platform/speaker/square_wave.h"
#include "platform/virtual/recording_fm_chip.h"

namespace dos {
namespace {

// Takes down everything the sound sends, on a clock the test moves.
class TakenDown : public SoundOutput {
 public:
  Cycles Now() const override { return now; }
  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override { writes.push_back({when, reg, value}); }
  void Sound(const TimedNote& note) override { notes.push_back(note); }
  void Hush(Cycles from) override { hushes.push_back(from); }

  Cycles now = 0;
  std::vector<FmWrite> writes;
  std::vector<TimedNote> notes;
  std::vector<Cycles> hushes;
};

void OutTo(SteeredSound& sound, std::uint8_t reg, std::uint8_t value, Cycles when) {
  sound.fm().Out(kFmAddressPort, reg, when);
  sound.fm().Out(kFmDataPort, value, when);
}

TEST(SteeredSound, IsSilentUntilToldToSound) {
  TakenDown output;
  SteeredSound sound(&output);
  sound.speaker().Play("MB T120 L4 C D", 0);
  OutTo(sound, 0xA0, 0x41, 100);
  EXPECT_TRUE(output.notes.empty());
  EXPECT_TRUE(output.writes.empty());
}

TEST(SteeredSound, SoundingFromAMomentPicksUpTheNoteThatMomentHadReached) {
  TakenDown output;
  SteeredSound sound(&output);
  sound.speaker().Play("MB T120 L4 C D E", 0);  // three quarter notes, each 596,591 cycles
  const Cycles quarter = 596'591;
  output.now = 5'000'000;  // the output's clock is its own
  sound.Sound(quarter + 1000);  // a little into the second note
  ASSERT_EQ(output.notes.size(), 2u) << "the note under way and the one after it";
  EXPECT_EQ(output.notes[0].start, 5'000'000u);
  EXPECT_LT(output.notes[0].soundingCycles, quarter - 1000 + 1) << "only what is left of it";
  EXPECT_EQ(output.notes[1].start, 5'000'000u + quarter - 1000) << "the next note where it falls";
}

// A game slowed to half speed (practice at 50 %, a demo taken over at it): from the moment the
// speed is set, machine time takes twice as long on the output's clock, the notes last twice
// as long at the same pitch and the card's writes stand twice as far apart.
TEST(SteeredSound, AtASlowerGameSpeedTheOutputsClockStretchesFromThatMoment) {
  const Cycles quarter = 596'591;
  TakenDown fullSpeed;
  SteeredSound unslowed(&fullSpeed);
  unslowed.Sound(0);
  unslowed.speaker().Play("MB T120 L4 C D", quarter);
  ASSERT_EQ(fullSpeed.notes.size(), 2u);

  TakenDown output;
  SteeredSound sound(&output);
  output.now = 5'000'000;
  sound.Sound(0);
  sound.PlayAt(50, quarter);
  sound.speaker().Play("MB T120 L4 C D", quarter);
  OutTo(sound, 0xA0, 0x41, 2 * quarter);
  ASSERT_EQ(output.notes.size(), 2u);
  EXPECT_EQ(output.notes[0].start, 5'000'000u + quarter) << "the time before the change runs at full speed";
  EXPECT_EQ(output.notes[1].start, 5'000'000u + 3 * quarter);
  EXPECT_EQ(output.notes[0].soundingCycles, 2 * fullSpeed.notes[0].soundingCycles);
  EXPECT_EQ(output.notes[0].periodCycles, fullSpeed.notes[0].periodCycles) << "the pitch stays";
  ASSERT_FALSE(output.writes.empty());
  EXPECT_EQ(output.writes.back().when, 5'000'000u + 3 * quarter);
}

TEST(SteeredSound, SoundingSetsTheCardAsItStandsKeysLast) {
  TakenDown output;
  SteeredSound sound(&output);
  OutTo(sound, 0x20, 0x01, 10);
  OutTo(sound, 0xA0, 0x41, 20);
  OutTo(sound, 0xB0, 0x32, 30);  // the channel's key on
  output.now = 1000;
  sound.Sound(40);
  ASSERT_FALSE(output.writes.empty());
  auto find = [&](std::uint8_t reg) {
    for (std::size_t i = 0; i < output.writes.size(); ++i) {
      if (output.writes[i].reg == reg) return static_cast<long>(i);
    }
    return -1L;
  };
  ASSERT_GE(find(0x20), 0);
  EXPECT_EQ(output.writes[static_cast<std::size_t>(find(0xA0))].value, 0x41);
  EXPECT_GT(find(0xB0), find(0xA0)) << "the key after the frequency";
  EXPECT_GT(find(0xB0), find(0xF5)) << "the keys after every other register";
  for (const auto& write : output.writes) EXPECT_EQ(write.when, 1000u);
}

TEST(SteeredSound, SilencedItCutsTheNotesAndLetsTheCardsKeysGo) {
  TakenDown output;
  SteeredSound sound(&output);
  OutTo(sound, 0xB0, 0x32, 0);
  sound.Sound(0);
  output.writes.clear();
  output.now = 800;
  sound.Silence(700);
  ASSERT_EQ(output.hushes, std::vector<Cycles>{700});
  bool keyOff = false;
  for (const auto& write : output.writes) keyOff |= write.reg == 0xB0 && write.value == 0x12;
  EXPECT_TRUE(keyOff) << "the channel's key let go, its note kept";
  // Silent now: nothing more goes out.
  output.writes.clear();
  OutTo(sound, 0xA0, 0x10, 900);
  EXPECT_TRUE(output.writes.empty());
}

TEST(SteeredSound, AMomentPutBackBringsItsCardAndItsNotes) {
  TakenDown output;
  SteeredSound sound(&output);
  OutTo(sound, 0xA0, 0x41, 0);
  sound.speaker().Play("MB T120 L4 C", 0);
  const SteeredSound::Moment moment = sound.Save(10);
  OutTo(sound, 0xA0, 0x77, 20);
  sound.speaker().Play("MB L1 G", 20);
  sound.Restore(moment);
  sound.Sound(10);
  ASSERT_EQ(output.notes.size(), 1u) << "only the moment's note";
  for (const auto& write : output.writes) {
    if (write.reg == 0xA0) {
      EXPECT_EQ(write.value, 0x41);
    }
  }
  EXPECT_EQ(static_cast<MusicSpeaker&>(sound.speaker()).QueueEnd(), 596'591u) << "the speaker's queue as it was";
}

TEST(SquareWaveCut, EndsTheTonesAtTheCutAndDropsThoseAfterIt) {
  SquareWaveSynth synth(44'100);
  synth.Add(0, 1000, 2000);
  synth.Add(1000, 2000, 3000);
  synth.CutFrom(500);
  std::vector<float> mix(2000, 0.0f);
  synth.Render(mix.data(), 2000, 0, 1.0f);
  bool after = false;
  for (std::size_t i = 520; i < mix.size(); ++i) after |= mix[i] != 0.0f;
  EXPECT_FALSE(after) << "nothing sounds after the cut";
  EXPECT_NE(mix[10], 0.0f) << "what came before it does";
}

}  // namespace
}  // namespace dos
