// The files the launcher keeps: TEMP.DAT for the runners, the three save slots, the settings.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "launcher/child_program.h"
#include "launcher/save_slots.h"
#include "launcher/settings_file.h"
#include "launcher/standing.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

using namespace zv::launcher;

TEST(HandOff, IsWrittenInTheRunnersNumberFormAndReadBack) {
  Standing s{2, 7, 1250, {0, 1, 1, 0}};
  EXPECT_EQ(HandOffBytes(s), " 2 \r\n 7 \r\n 1250 \r\n 0 \r\n 1 \r\n 1 \r\n 0 \r\n");
  EXPECT_EQ(ReadHandOffBytes(HandOffBytes(s)), s);
  // Lives can be below zero in a hand-off, and the minus sign has to survive the way there and
  // back.
  Standing lost{-1, 3, 0, {1, 1, 1, 1}};
  EXPECT_EQ(ReadHandOffBytes(HandOffBytes(lost)), lost);
  // Two of the seven numbers are present. The reader throws here, whereas ReadSlot below answers a
  // short file with an empty slot.
  EXPECT_THROW(ReadHandOffBytes(" 3 \r\n 1 \r\n"), std::exception) << "a short TEMP.DAT is a fault, not a game";
}

TEST(SaveSlots, HoldANameThenTheWorldTheScoreAndTheFlags) {
  GameFolderFixture folder;
  dos::GameFolder game(folder.path());
  // Slots count from 0, so 1 is File-B. The 3 lives given here do not appear in the file, which
  // goes from the name straight to the world.
  WriteSlot(game, 1, {"Ann", {3, 4, 560, {1, 0, 1, 1}}});
  EXPECT_EQ(folder.Read("File-B"), "Ann\r\n 4 \r\n 560 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n");
  auto saved = ReadSlot(game, 1);
  // Stops the test here if the slot read as empty, because the lines below look inside the
  // optional.
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->name, "Ann");
  EXPECT_EQ(saved->standing.worldNumber, 4);
  EXPECT_EQ(saved->standing.score, 560);
  EXPECT_EQ(saved->standing.diamonds, (std::array<int, 4>{1, 0, 1, 1}));
}

TEST(SaveSlots, EmptyMissingOrBrokenSlotsReadAsEmpty) {
  GameFolderFixture folder;
  dos::GameFolder game(folder.path());
  // Complete and readable, but the name alone marks it as no game. File-B is never written, and
  // File-C ends after the world number.
  folder.Write("File-A", "Empty Slot\r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  folder.Write("File-C", "Bob\r\n 4 \r\n");
  EXPECT_FALSE(ReadSlot(game, 0));
  EXPECT_FALSE(ReadSlot(game, 1));
  EXPECT_FALSE(ReadSlot(game, 2));
}

TEST(SaveSlots, AFailedWriteLeavesTheOldSave) {
  GameFolderFixture folder;
  dos::GameFolder game(folder.path());
  WriteSlot(game, 0, {"Ann", {3, 4, 560, {1, 1, 1, 1}}});
  ::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the size limit fails with an error. By default the signal
  // would end the whole test program.
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered, so an ordinary process may raise it again. Despite its name,
  // this holds whatever soft limit was in force before.
  const rlim_t unlimited = limit.rlim_cur;
  limit.rlim_cur = 4;  // a disk with room for 4 bytes
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // An expectation rather than an assertion, so the limit is put back even when nothing is thrown.
  // Left at 4 bytes, it would break the writes of later tests.
  EXPECT_THROW(WriteSlot(game, 0, {"Bob", {3, 9, 9000, {1, 1, 1, 1}}}), std::exception);
  limit.rlim_cur = unlimited;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  auto saved = ReadSlot(game, 0);
  ASSERT_TRUE(saved);
  // The failed save must not have cut the old file short or mixed the two games: the name and the
  // world both still belong to the first save.
  EXPECT_EQ(saved->name, "Ann");
  EXPECT_EQ(saved->standing.worldNumber, 4);
}

TEST(SaveSlots, NamesAreKeptToWhatReadsBackTheSame) {
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Ann", "Ann"},
      {"  Ann", "Ann"},                                     // the reader drops leading blanks
      {"Ann, the Brave", "Ann the Brave"},                  // a comma would end the field
      {"\"Quoted\"", "Quoted"},                             // a quote starts a quoted field
      {"", "Zorb"},                                         // something to show in the menu
      {"Empty Slot", "Zorb"},                               // that name means no game
      {"A name far longer than the menu has room for", "A name far longer th"},
  };
  // The last case shows the limit of 20 characters: "A name far longer th" is exactly that long.
  for (const Case& c : cases) EXPECT_EQ(CleanSaveName(c.typed), c.kept) << c.typed;
}

TEST(Settings, MusicAndEffectsGoToFieldsThreeAndFive) {
  GameFolderFixture folder;
  dos::GameFolder game(folder.path());
  folder.Write("Settings.CFG", "Mine\r\nkept\r\nON\r\nalso kept\r\nON\r\n");
  // The choices are given as music, then effects. Music off changes field 3 to OFF, and the fields
  // around it keep their text.
  WriteSoundChoices(game, {false, true});
  EXPECT_EQ(folder.Read("Settings.CFG"), "Mine\r\nkept\r\nOFF\r\nalso kept\r\nON\r\n");
  EXPECT_EQ(ReadSoundChoices(game).music, false);
  EXPECT_EQ(ReadSoundChoices(game).effects, true);
  std::filesystem::remove(folder.path() / "Settings.CFG");
  WriteSoundChoices(game, {true, false});
  EXPECT_EQ(ReadSoundChoices(game).effects, false) << "a missing file is written afresh";
}

// Each case starts from raw bytes and gives the exact bytes expected. A field is rewritten only if
// it does not already say what is wanted. Missing fields are added: in "a,b,,d," the empty third
// becomes OFF, and since the last comma opens no fifth field, one is appended with its own line
// end.
TEST(Settings, OnlyAChangedChoiceIsRewrittenAndReadsBackAsWritten) {
  struct Case {
    const char* why;
    std::string cfg;
    SoundChoices wanted;
    std::string written;
  } cases[] = {
      {"a quoted title with a comma keeps its quotes", "\"Zorbs Voyra, sound settings\"\r\nMusic\r\nON\r\nEffects\r\nON\r\n",
       {false, true}, "\"Zorbs Voyra, sound settings\"\r\nMusic\r\nOFF\r\nEffects\r\nON\r\n"},
      {"a lone quote after a line feed is one field", "\n\"", {false, false},
       "\n\"\r\nMusic\r\nOFF\r\nEffects\r\nOFF\r\n"},
      {"nothing changed, nothing written differently", "Mine\r\n\"x\"\r\noff\r\nkept , \r\nOn  \r\n", {false, true},
       "Mine\r\n\"x\"\r\noff\r\nkept , \r\nOn  \r\n"},
      {"a quoted choice stays quoted", "a\r\nb\r\n \"ON\" \r\nd\r\n\"OFF\"\r\nmore", {false, true},
       "a\r\nb\r\n \"OFF\" \r\nd\r\n\"ON\"\r\nmore"},
      {"fields on one line split by commas", "a,b,ON,d,ON", {false, false}, "a,b,OFF,d,OFF"},
      {"an empty field 3, and a comma last is no field 5", "a,b,,d,", {false, false}, "a,b,OFF,d,OFF\r\n"},
      {"a quote never closed", "a\r\nb\r\n\"ON", {false, true}, "a\r\nb\r\n\"OFF\"\r\nEffects\r\nON\r\n"},
      {"the end-of-file mark keeps what follows it", "a\r\nb\r\nON\x1a junk", {false, true},
       "a\r\nb\r\nOFF\r\nEffects\r\nON\r\n\x1a junk"},
      {"trailing blanks make OFF read as on", "a\r\nb\r\nOFF  \r\nd\r\nON\r\n", {true, true},
       "a\r\nb\r\nOFF  \r\nd\r\nON\r\n"},
      {"no file at all", "", {true, false}, "Zorbs Voyra settings\r\nMusic\r\nON\r\nEffects\r\nOFF\r\n"},
  };
  for (const Case& c : cases) {
    const std::string written = WithSoundChoices(c.cfg, c.wanted.music, c.wanted.effects);
    EXPECT_EQ(written, c.written) << c.why;
    for (bool music : {false, true}) {
      for (bool effects : {false, true}) {
        // Starts again from the case's own bytes, not from the last result, so the four pairs of
        // choices are tried independently on the same odd file.
        const std::string again = WithSoundChoices(c.cfg, music, effects);
        EXPECT_EQ(SoundChoicesOf(again), (SoundChoices{music, effects})) << c.why;
        EXPECT_EQ(WithSoundChoices(again, music, effects), again) << c.why << ": a second save changes nothing";
      }
    }
  }
}

TEST(Settings, OneThatCannotBeReadIsLeftAlone) {
  GameFolderFixture folder;
  dos::GameFolder game(folder.path());
  // Opening a pipe for reading normally waits for a writer, so a reader that took it for a plain
  // file would hang here. Reading falls back to both sounds on.
  ASSERT_EQ(::mkfifo((folder.path() / "Settings.CFG").c_str(), 0644), 0);
  EXPECT_EQ(ReadSoundChoices(game), (SoundChoices{true, true})) << "read at once, not waited on";
  EXPECT_THROW(WriteSoundChoices(game, {false, false}), dos::FileError);
  // The pipe is still there, so the refused save did not put a new file in its place.
  EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "Settings.CFG"));
}

TEST(ChildProgram, ReportsItsStatusAndWhatItSaid) {
  GameFolderFixture folder;
  folder.Write("world", "#!/bin/sh\necho \"001LEV.DAT: file not found\" >&2\nexit 1\n");
  std::filesystem::permissions(folder.path() / "world", std::filesystem::perms::owner_all);
  // The script is named without a path and found in the folder passed first. What it writes to
  // standard error comes back as the report, without the final line break.
  ChildResult failed = RunProgram(folder.path(), "world", {"/ZVR"});
  EXPECT_TRUE(failed.started);
  EXPECT_EQ(failed.exitStatus, 1);
  EXPECT_EQ(failed.report, "001LEV.DAT: file not found");
  // A program that cannot be run is reported through the result and not by an exception, and the
  // report names it.
  ChildResult missing = RunProgram(folder.path(), "no-such-program", {});
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.report.find("no-such-program"), std::string::npos);
}

}  // namespace
}  // namespace zv::test
