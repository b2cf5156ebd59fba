// Sound effects against a card that records its writes: which registers, which values, and
// nothing at all when the sound setting is off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sound/sound_effects.h"
#include "engine/state.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

// The registers of one channel, in the order an effect writes them.
std::vector<std::uint8_t> ChannelRegisters(int c) {
  // Modulator offsets are not consecutive: they come in threes with a gap after each, so channel 3
  // starts at 0x08. A channel's carrier sits 3 above its modulator.
  static const std::uint8_t kModulator[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};
  const auto m = kModulator[c];
  const auto ch = static_cast<std::uint8_t>(c);
  // The 0xB0 register, which holds the key-on bit, comes both first and last, around the rest of
  // the channel's setup. 0xBD has no channel added because the chip has just one. Channel 4, with
  // offset 0x09, gives 0xB4, 0x29, 0x2C and so on, ending with 0xB4 again.
  return {static_cast<std::uint8_t>(0xB0 + ch), static_cast<std::uint8_t>(0x20 + m), static_cast<std::uint8_t>(0x23 + m),
          static_cast<std::uint8_t>(0x40 + m),  static_cast<std::uint8_t>(0x43 + m), static_cast<std::uint8_t>(0x60 + m),
          static_cast<std::uint8_t>(0x63 + m),  static_cast<std::uint8_t>(0x80 + m), static_cast<std::uint8_t>(0x83 + m),
          static_cast<std::uint8_t>(0xA0 + ch), 0xBD,                                static_cast<std::uint8_t>(0xC0 + ch),
          static_cast<std::uint8_t>(0xE0 + m),  static_cast<std::uint8_t>(0xE3 + m), static_cast<std::uint8_t>(0xB0 + ch)};
}

// Fifteen values 1 to 15 in hexadecimal, then the channel field.
std::string Effect(const std::string& channelField) {
  // Each value fills a group of four characters, "&h01" to "&h0F", so the channel field starts at
  // offset 60 and should be four wide as well. With all the values different, a swapped pair of
  // writes shows.
  std::string text;
  static const char* kHex = "0123456789ABCDEF";
  for (int k = 1; k <= 15; ++k) text += std::string("&h0") + kHex[k];
  return text + channelField;
}

class SoundEffectTest : public test::VirtualMachineTest {
 protected:
  // The cast is unchecked: it holds only while the fixture's sound supplies a RecordingFmChip.
  dos::RecordingFmChip& chip() { return static_cast<dos::RecordingFmChip&>(sound->fm()); }
  std::vector<std::uint8_t> Registers() {
    std::vector<std::uint8_t> regs;
    for (const dos::FmWrite& w : chip().writes) regs.push_back(w.reg);
    return regs;
  }
  std::vector<std::uint8_t> Values() {
    std::vector<std::uint8_t> values;
    for (const dos::FmWrite& w : chip().writes) values.push_back(w.value);
    return values;
  }
};

TEST_F(SoundEffectTest, TheTableFollowsTheChipsRegisterMap) {
  for (int c = 0; c <= 8; ++c) {
    // The chip keeps adding to its list, so without this the second channel would be compared
    // against 30 writes.
    chip().writes.clear();
    PlaySoundEffect(Effect("   " + std::to_string(c)));
    EXPECT_EQ(Registers(), ChannelRegisters(c)) << "channel " << c;
  }
}

TEST_F(SoundEffectTest, TheChannelFieldReadsAsANumberInEitherForm) {
  const std::vector<std::uint8_t> kValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  for (const char* field : {"&h03", "   3", "&H03", "3   "}) {
    chip().writes.clear();
    PlaySoundEffect(Effect(field));
    EXPECT_EQ(Registers(), ChannelRegisters(3)) << '"' << field << '"';
    EXPECT_EQ(Values(), kValues) << '"' << field << '"';
  }
}

TEST_F(SoundEffectTest, EachWriteGoesThroughBothPortsAndWaitsOnTheStatusPort) {
  game.soundEffects[4] = Effect("   0");
  PlayEffect(4);
  ASSERT_EQ(chip().writes.size(), 15u);
  // A write costs 6 + 35 = 41 status reads, so the fifteen make 615.
  EXPECT_EQ(chip().statusReads, 15 * (6 + 35));
  for (const dos::FmWrite& w : chip().writes) EXPECT_EQ(w.when, host.Now()) << "the reads take no time here";
  EXPECT_EQ(log(), "0 sfx 4\n");
}

// Missing groups read as 0, the channel field among them, so channel 0 is chosen and both of its
// 0xB0 writes clear the key-on bit.
TEST_F(SoundEffectTest, AnEmptyTextKeysChannelZeroOffWithFifteenZeros) {
  PlaySoundEffect("");
  EXPECT_EQ(Registers(), ChannelRegisters(0));
  EXPECT_EQ(Values(), std::vector<std::uint8_t>(15, 0));
}

TEST_F(SoundEffectTest, OnlyTheLowEightBitsOfAValueAreWritten) {
  // 300 is &h12C, 9999 is &h270F; a short text leaves the groups past its end at 0.
  PlaySoundEffect(" 300" "9999" "&h7");
  // The adjacent literals join into one text of 11 characters. Its third group, "&h7", is a
  // character short and still reads as 7.
  EXPECT_EQ(Values(), (std::vector<std::uint8_t>{0x2C, 0x0F, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Registers(), ChannelRegisters(0));
}

// The setting stops the status reads as well as the writes, so the chip is not touched at all.
TEST_F(SoundEffectTest, NothingIsWrittenWithTheSoundSettingOff) {
  game.soundSetting = "OFF";
  game.soundEffects[3] = Effect("   1");
  PlayEffect(3);
  EXPECT_TRUE(chip().writes.empty());
  EXPECT_EQ(chip().statusReads, 0);
  EXPECT_EQ(log(), "0 sfx 3\n") << "the log still shows the effect";
}

// A channel out of range drops the whole effect, with no partial write. The list needs no clearing
// between fields since it must stay empty throughout.
TEST_F(SoundEffectTest, AChannelOutsideZeroToEightIsNotPlayed) {
  for (const char* field : {"   9", "  -1", "&h10", " 255"}) {
    PlaySoundEffect(Effect(field));
    EXPECT_TRUE(chip().writes.empty()) << '"' << field << '"';
  }
}

}  // namespace
}  // namespace zv
