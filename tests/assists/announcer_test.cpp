// The announcements' queue: one at a time to the voice, in order, and never piling up: a
// newer one of the same topic takes the place of one not yet said.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/speech/announcer.h"
#include "tests/assists/spoken_voice.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

using dos::Topic;

struct Step {
  enum { kAnnounce, kFinish } what;
  Topic topic = Topic::kScreen;
  const char* text = "";
};

struct QueueCase {
  const char* why;
  std::vector<Step> steps;
  std::vector<std::string> heard;  // what the voice was handed, in order, once all is said
};
void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.why; }

class AnnouncerQueue : public ::testing::TestWithParam<QueueCase> {};

TEST_P(AnnouncerQueue, HandsTheVoiceWhatIsStillNews) {
  auto heard = std::make_shared<Heard>();
  heard->holds = true;
  {
    dos::Announcer announcer(std::make_unique<TestVoice>(heard));
    for (const Step& step : GetParam().steps) {
      if (step.what == Step::kAnnounce) announcer.Announce(step.topic, step.text);
      if (step.what == Step::kFinish) heard->Finish();
    }
    for (int i = 0; i < 10; ++i) heard->Finish();
  }
  EXPECT_EQ(heard->Texts(), GetParam().heard);
}

constexpr auto A = Step::kAnnounce;
constexpr auto F = Step::kFinish;

const QueueCase kCases[] = {
    {"each is said in its turn",
     {{A, Topic::kWorld, "World 1"}, {A, Topic::kBombs, "4 bombs"}, {A, Topic::kHearts, "Heart lost, 3 left"}},
     {"World 1", "4 bombs", "Heart lost, 3 left"}},
    {"a newer one of a topic replaces the one waiting",
     {{A, Topic::kWorld, "World 1"}, {A, Topic::kBombs, "4 bombs"}, {A, Topic::kBombs, "3 bombs"}, {A, Topic::kBombs, "2 bombs"}},
     {"World 1", "2 bombs"}},
    {"the replaced one gives up its place in the line",
     {{A, Topic::kWorld, "World 1"}, {A, Topic::kBombs, "4 bombs"}, {A, Topic::kHearts, "Heart lost, 3 left"},
      {A, Topic::kBombs, "3 bombs"}},
     {"World 1", "Heart lost, 3 left", "3 bombs"}},
    {"one being said is not taken back",
     {{A, Topic::kChoice, "Load Game, 2 of 8"}, {A, Topic::kChoice, "Options, 3 of 8"}},
     {"Load Game, 2 of 8", "Options, 3 of 8"}},
    {"once said, the same topic comes again",
     {{A, Topic::kTime, "30 seconds left"}, {F}, {A, Topic::kTime, "20 seconds left"}, {F}, {A, Topic::kTime, "10 seconds left"}},
     {"30 seconds left", "20 seconds left", "10 seconds left"}},
    {"an empty text is nothing to say", {{A, Topic::kScreen, ""}, {A, Topic::kScreen, "Main Menu"}}, {"Main Menu"}},
};
INSTANTIATE_TEST_SUITE_P(Queue, AnnouncerQueue, ::testing::ValuesIn(kCases), ByWhy());

// A voice that finishes on a thread of its own, as speech-dispatcher's callbacks come: every
// text is handed on, one at a time, and the announcer can go while the voice still speaks.
TEST(Announcer, AVoiceFinishingOnItsOwnThreadIsHandedEverything) {
  auto heard = std::make_shared<Heard>();
  heard->holds = true;
  std::vector<std::string> announced;
  {
    dos::Announcer announcer(std::make_unique<TestVoice>(heard));
    std::jthread finisher([&heard](std::stop_token stop) {
      while (!stop.stop_requested()) {
        heard->Finish();
        std::this_thread::yield();
      }
    });
    for (int i = 0; i < 200; ++i) {
      const std::string text = "text " + std::to_string(i);
      announcer.Announce(i % 2 == 0 ? Topic::kBombs : Topic::kHearts, text);
      announced.push_back(text);
    }
    finisher.request_stop();
  }
  const std::vector<std::string> texts = heard->Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_LE(texts.size(), announced.size());
  // In the order announced: what was handed on is a subsequence of what was announced.
  std::size_t at = 0;
  for (const std::string& text : texts) {
    while (at < announced.size() && announced[at] != text) ++at;
    ASSERT_LT(at, announced.size()) << text << " out of order";
  }
}

}  // namespace
}  // namespace zv::test
