#pragma once
// The command line of the programs run by hand at a shell (zorb, zorbsim, levelcheck,
// levelbot), read one way for all of them: options "--name" or "--name VALUE", the other words
// in order ("--" makes every word after it one of those), and the same answers everywhere:
// - -h and --help: the usage, then what the program does, its options and exit statuses, on
//   stdout, status 0; --version: "NAME (Zorbs Voyra) VERSION", status 0;
// - a command line that cannot be used: "NAME: what is wrong" and the usage on stderr, status 2
//   (an unknown option, an option without its value, a number that is not one).
#include <climits>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// What a program says of itself.
struct ProgramText {
  std::string_view name;   // "levelcheck"
  std::string_view usage;  // "usage: levelcheck ...\n", shown with every refusal too
  std::string_view help;   // what --help shows after the usage
};

// A command line that cannot be used, in a few words: "--world needs a value". Thrown by the
// reader and by the program itself (a key script that cannot be read is the command line's
// fault too); RunWithArguments refuses it with the usage.
struct CommandLineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ArgumentReader {
 public:
  ArgumentReader(int argc, const char* const* argv);

  // On to the next word; false when none is left. -h, --help and --version are answered at
  // once: the reading ends there (in RunWithArguments).
  bool Next();
  const std::string& word() const { return word_; }
  // The word is this option.
  bool Is(std::string_view option) const { return isOption_ && word_ == option; }
  // The word is no option: a file, a folder, a number.
  bool IsOperand() const { return !isOption_; }

  // The option's value: the word after it, whatever it looks like.
  std::string Value();
  // The option's value as a whole number from `least` to `most`; `what` says what such a
  // number is, for the refusal ("--world needs a world from 1 to 10, not 11").
  long WholeNumber(long least = 0, long most = LONG_MAX, std::string_view what = "a whole number");

  // The word is not one the program takes: "unknown option --x", or "unexpected word x".
  [[noreturn]] void Refuse() const;

 private:
  std::vector<std::string> words_;
  std::size_t next_ = 0;
  std::string word_;
  bool isOption_ = false;
  bool optionsEnded_ = false;  // after "--"
};

// `text` read as a whole number from `least` to `most` (decimal digits only), or a
// CommandLineError naming it `name` (an option, or an operand such as "WORLD").
long WholeNumberOf(std::string_view name, std::string_view text, long least = 0, long most = LONG_MAX,
                   std::string_view what = "a whole number");

// Runs `program` on the command line and gives its status: 0 after answering -h, --help or
// --version on `out`; 2 after a CommandLineError, said on `err` with the usage (a control byte
// in it shown as \xNN, so no word given can drive the terminal).
int RunWithArguments(const ProgramText& text, int argc, const char* const* argv,
                     const std::function<int(ArgumentReader&)>& program);
int RunWithArguments(const ProgramText& text, int argc, const char* const* argv,
                     const std::function<int(ArgumentReader&)>& program, std::ostream& out, std::ostream& err);

}  // namespace zv
