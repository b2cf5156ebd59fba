// zorb's command line: --watch DEMO and --world N fill in what the launcher does first, beside
// --edit; a value missing or out of range, or two tasks at once, is refused with status 2
// before anything starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "launcher/command_line.h"
#include "tests/support/case_name.h"

namespace zv::test {
namespace {

// Feeds a table of argument lists to AnswerCommandLine and compares both of its results: the exit
// status, if it gives one, and the request it fills in. Each row becomes one test. An empty status
// means the launcher goes on, and only then is the request looked at, so the world and watch
// columns carry no weight in a refused row.
struct CommandLineCase {
  const char* why;
  std::vector<std::string> args;  // after "zorb"
  std::optional<int> status;      // none: the launcher goes on
  std::optional<int> world;
  bool watches = false;
};
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.why; }

// The worlds are tested at the edges of their range: 10 is accepted, while 0 and 11 are refused.
const CommandLineCase kCommandLines[] = {
    {"nothing plays the menus", {}, std::nullopt, std::nullopt},
    {"a world to start at", {"--world", "4"}, std::nullopt, 4},
    {"the last world", {"--world", "10"}, std::nullopt, 10},
    {"a demo to watch", {"--watch", "Demos/a.zvdemo"}, std::nullopt, std::nullopt, true},
    {"a world past the last", {"--world", "11"}, 2, std::nullopt},
    {"world nought", {"--world", "0"}, 2, std::nullopt},
    {"a world that is no number", {"--world", "four"}, 2, std::nullopt},
    {"a world without its number", {"--world"}, 2, std::nullopt},
    {"a watch without its demo", {"--watch"}, 2, std::nullopt},
    {"a watch and a world at once", {"--watch", "a.zvdemo", "--world", "3"}, 2, std::nullopt},
    {"an edit and a watch at once", {"--edit", "--watch", "a.zvdemo"}, 2, std::nullopt},
};

class ZorbCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(ZorbCommandLine, AsksTheLauncherOrRefuses) {
  const CommandLineCase& c = GetParam();
  std::vector<std::string> words = {"zorb"};
  words.insert(words.end(), c.args.begin(), c.args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so that vector must not grow or change from here
  // on.
  for (std::string& word : words) argv.push_back(word.data());
  // Ends the array with a null as main's argv does; the count passed below leaves it out.
  argv.push_back(nullptr);
  launcher::LaunchRequest request;
  testing::internal::CaptureStderr();
  const std::optional<int> status = launcher::AnswerCommandLine(static_cast<int>(words.size()), argv.data(), request);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, c.status) << said;
  // A refusal must also explain itself, and the request is not examined after one.
  if (status) {
    EXPECT_NE(said.find("usage: zorb"), std::string::npos) << "the refusal comes with the usage: " << said;
    return;
  }
  EXPECT_EQ(request.world, c.world);
  EXPECT_EQ(request.watch.has_value(), c.watches);
  if (request.watch) {
    EXPECT_TRUE(request.watch->is_absolute()) << "the launcher may change folder before it watches";
  }
  // No accepted row asks for --edit, so it must stay unset.
  EXPECT_FALSE(request.edit);
}

INSTANTIATE_TEST_SUITE_P(Zorb, ZorbCommandLine, testing::ValuesIn(kCommandLines), ByWhy());

}  // namespace
}  // namespace zv::test
