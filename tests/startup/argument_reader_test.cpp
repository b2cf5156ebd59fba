// The command line of the programs run by hand, read by one reader: what each kind of word
// gives, and what is refused with which message, for a small program of the reader's kind.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "startup/argument_reader.h"
#include "tests/support/case_name.h"

namespace zv {
namespace {

constexpr char kUsage[] = "usage: demo [--flag] [--name TEXT] [--count N] WORD...\n";
constexpr char kHelp[] = "Does nothing.\n\nExit status: 0 always.\n";
constexpr ProgramText kDemo = {"demo", kUsage, kHelp};

// What the program read, in one line: the options it took and then its words.
std::string g_read;

// Stands in for a whole program: RunWithArguments hands it the reader, and each word it takes
// leaves a mark in g_read, in order. It has no branch for -h, --help or --version, yet the table
// expects answers to them, so those come from the reader's side. The tests for stop and bad have
// to stay above the plain operand branch, which would otherwise take both words.
int Demo(ArgumentReader& args) {
  while (args.Next()) {
    if (args.Is("--flag")) {
      g_read += "flag ";
    } else if (args.Is("--name")) {
      g_read += "name=" + args.Value() + " ";
    } else if (args.Is("--count")) {
      // Both ends of the range are allowed: 9 and 0 are read, 10 is refused. The third argument is
      // worked into that message, as in "needs a count from 0 to 9, not 10".
      g_read += "count=" + std::to_string(args.WholeNumber(0, 9, "a count")) + " ";
    } else if (args.IsOperand() && args.word() == "stop") {
      args.Refuse();
    } else if (args.IsOperand() && args.word() == "bad") {
      // Thrown by the program itself, this still has to end as status 2, with "demo: " before the
      // text and the usage after it.
      throw CommandLineError("bad: the program's own refusal");
    } else if (args.IsOperand()) {
      g_read += args.word() + " ";
    } else {
      // The same call as for stop, but an option gives "unknown option --bogus" where an operand
      // gives "unexpected word stop".
      args.Refuse();
    }
  }
  return 0;
}

struct ArgumentCase {
  const char* why;
  std::vector<std::string> words;
  int status;
  std::string read;  // what the program took (status 0 without an answer)
  std::string out;
  std::string err;   // its first line; the usage follows it on every refusal
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.why; }

// kUsage already ends its line, so the extra line end makes the blank line between usage and help.
const std::string kHelpText = std::string(kUsage) + "\n" + kHelp;

// Each why also becomes the test's name through ByWhy, so two rows must not share the same words.
const ArgumentCase kCases[] = {
    {"nothing given reads nothing", {}, 0, "", "", ""},
    {"options and words in any order", {"a", "--flag", "--name", "x", "b"}, 0, "a flag name=x b ", "", ""},
    {"h is the help as help is", {"-h"}, 0, "", kHelpText, ""},
    {"help answers after other words too", {"a", "--flag", "--help"}, 0, "a flag ", kHelpText, ""},
    {"version names the program and its version", {"--version"}, 0, "", "demo (Zorbs Voyra) 1.0\n", ""},
    {"an unknown option is refused", {"--bogus"}, 2, "", "", "demo: unknown option --bogus"},
    {"a word with one dash is an option", {"-x"}, 2, "", "", "demo: unknown option -x"},
    {"a lone dash is a word", {"-"}, 0, "- ", "", ""},
    {"after two dashes every word is a word", {"--", "-h", "--flag"}, 0, "-h --flag ", "", ""},
    {"a value missing at the end", {"--name"}, 2, "", "", "demo: --name needs a value"},
    {"a value may look like an option", {"--name", "--help"}, 0, "name=--help ", "", ""},
    {"a number that is not one names its option", {"--count", "x1"}, 2, "", "", "demo: --count needs a whole number, not 'x1'"},
    {"a number with a blank before it", {"--count", " 5"}, 2, "", "", "demo: --count needs a whole number, not ' 5'"},
    {"a negative number is no whole number", {"--count", "-1"}, 2, "", "", "demo: --count needs a whole number, not '-1'"},
    {"a number past its range names the range", {"--count", "10"}, 2, "", "", "demo: --count needs a count from 0 to 9, not 10"},
    {"a number too long for any range", {"--count", "99999999999999999999"}, 2, "", "",
     "demo: --count needs a count from 0 to 9, not 99999999999999999999"},
    {"a number at the edge of its range", {"--count", "9", "--count", "0"}, 0, "count=9 count=0 ", "", ""},
    {"a word the program does not take", {"stop"}, 2, "", "", "demo: unexpected word stop"},
    {"the program's own refusal is refused alike", {"bad"}, 2, "", "", "demo: bad: the program's own refusal"},
    {"a control byte in a word is shown escaped", {"--\x1b]2;x\x07"}, 2, "", "", "demo: unknown option --\\x1B]2;x\\x07"},
};

class ArgumentReaderTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentReaderTest, ReadsOrRefusesTheCommandLine) {
  const ArgumentCase& c = GetParam();
  std::vector<const char*> argv = {"demo"};
  // These pointers borrow from the case's own strings, which outlive the call. No null pointer
  // closes the array; the count passed along is its bound.
  for (const std::string& word : c.words) argv.push_back(word.c_str());
  // Demo only appends, so marks left by an earlier case would spoil the comparison.
  g_read.clear();
  std::ostringstream out, err;
  const int status = RunWithArguments(kDemo, static_cast<int>(argv.size()), argv.data(), Demo, out, err);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(out.str(), c.out);
  if (c.err.empty()) {
    EXPECT_EQ(err.str(), "");
    // Checked for help too: with a --flag --help, the words before the question have already been
    // read.
    EXPECT_EQ(g_read, c.read);
  } else {
    EXPECT_EQ(err.str(), c.err + "\n" + kUsage) << "a refusal is one line, then the usage";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ArgumentReaderTest, ::testing::ValuesIn(kCases), test::ByWhy());

}  // namespace
}  // namespace zv
