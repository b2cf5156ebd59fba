// ZORB_SPEECH=text:PATH: the words as plain lines in a file or a second terminal, never the
// game's own terminal, and never a wait on a reader.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/speech/speech_choice.h"
#include "platform/speech/voices.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

// Checks where spoken text may be written and how the setting that chooses a voice is read. The
// first test goes the whole way from setting to file through ParseSpeechChoice and OpenAnnouncer;
// the next two call OpenTextVoice directly, which returns null and fills in the reason when it
// refuses a path. The table at the end covers the parser alone, including that a choice survives
// being written out and read again.
TEST(TextVoice, WritesEachAnnouncementAsALine) {
  GameFolderFixture folder;
  folder.Write("said.txt", "earlier\n");
  std::string why;
  auto announcer = dos::OpenAnnouncer(dos::ParseSpeechChoice("text:" + (folder.path() / "said.txt").string()), why);
  ASSERT_NE(announcer, nullptr) << why;
  announcer->Announce(dos::Topic::kWorld, "World 1");
  announcer->Announce(dos::Topic::kBombs, "4 bombs");
  // Read while the announcer is still open, so each line has to reach the file as it is announced,
  // not at closing.
  EXPECT_EQ(folder.Read("said.txt"), "earlier\nWorld 1\n4 bombs\n") << "appended, one a line";
}

TEST(TextVoice, RefusesWhatCannotTakeTheWords) {
  GameFolderFixture folder;
  std::filesystem::create_directory(folder.path() / "folder");
  // Opening a FIFO for writing normally blocks until a reader comes. Nothing reads this one, so a
  // voice that waited would hang the test instead of returning the reason.
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* fault;
  } cases[] = {
      {(folder.path() / "folder").string(), ": the spoken text cannot be written there: Is a directory"},
      {fifo, ": the spoken text cannot be written there: nothing reads it"},
      {(folder.path() / "missing" / "said.txt").string(), ": the spoken text cannot be written there: No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(dos::OpenTextVoice(c.path, why), nullptr) << c.path;
    EXPECT_EQ(why, c.path + c.fault);
  }
}

TEST(TextVoice, RefusesTheGamesOwnTerminal) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. The slave
  // side can be opened only after grantpt and unlockpt.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave = ::ptsname(master);
  const int terminal = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  // The game shows itself on that terminal (its standard error, here).
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(terminal, STDERR_FILENO);
  std::string why;
  // The result is kept in a variable and checked after standard error is restored, so only the
  // call under test runs while it points at the pseudo-terminal.
  const bool refused = dos::OpenTextVoice(slave, why) == nullptr;
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  EXPECT_TRUE(refused);
  EXPECT_EQ(why, slave + ": the game's own terminal; name a second one for the spoken text");
  // A second terminal is taken.
  why.clear();
  // The same path as before, now accepted: what counts is whether the game shows itself there, not
  // that it is a terminal.
  EXPECT_NE(dos::OpenTextVoice(slave, why), nullptr) << why;
  ::close(terminal);
  ::close(master);
}

struct ChoiceCase {
  const char* why;
  const char* text;
  dos::SpeechChoice choice;
  // When true, the text must throw and the choice beside it is not looked at.
  bool refused;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.why; }

class SpeechChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SpeechChoices, AreReadOrRefusedByName) {
  const ChoiceCase& c = GetParam();
  if (c.refused) {
    EXPECT_THROW(dos::ParseSpeechChoice(c.text), std::invalid_argument);
    return;
  }
  EXPECT_EQ(dos::ParseSpeechChoice(c.text), c.choice);
  // The meaning has to survive, not the spelling: "1" and "on" give the same choice, so the
  // written text cannot tell them apart.
  EXPECT_EQ(dos::ParseSpeechChoice(dos::SpeechChoiceText(c.choice)), c.choice) << "written back as read";
}

using Kind = dos::SpeechChoice::Kind;
const ChoiceCase kChoices[] = {
    {"nothing is silence", "", {}, false},
    {"zero is silence", "0", {}, false},
    {"one is speech dispatcher", "1", {Kind::kDispatcher, ""}, false},
    {"on is speech dispatcher too", "on", {Kind::kDispatcher, ""}, false},
    {"text names a path", "text:/dev/pts/3", {Kind::kText, "/dev/pts/3"}, false},
    {"text without a path", "text:", {}, true},
    {"a word it does not know", "loud", {}, true},
};
INSTANTIATE_TEST_SUITE_P(Choices, SpeechChoices, ::testing::ValuesIn(kChoices), ByWhy());

}  // namespace
}  // namespace zv::test
