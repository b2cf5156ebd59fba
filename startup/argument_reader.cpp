/*
 * Splits a command line into words that a program's callback pulls one at a time. RunWithArguments
 * builds the reader and passes it in; the callback moves on with Next and takes an option's value
 * before calling Next again, since both advance the same position. Help, version and refusals
 * leave the callback as exceptions, which RunWithArguments turns into output and a status.
 */
#include "startup/argument_reader.h"

#include <charconv>
#include <iostream>

#include "platform/files/game_folder.h"
#include "platform/host.h"
#include "startup/version.h"

namespace zv {
namespace {

// -h, --help or --version, met by Next: the program stops reading and RunWithArguments answers.
struct AnswerAsked {
  bool version;
};

}  // namespace

ArgumentReader::ArgumentReader(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) words_.emplace_back(argv[i]);
}

bool ArgumentReader::Next() {
  for (;;) {
    if (next_ >= words_.size()) return false;
    word_ = words_[next_++];
    // The size test makes a lone "-" an operand, while "-5" counts as an option.
    isOption_ = !optionsEnded_ && word_.size() > 1 && word_[0] == '-';
    if (!isOption_) return true;
    if (word_ == "--") {
      optionsEnded_ = true;
      continue;
    }
    if (word_ == "-h" || word_ == "--help") throw AnswerAsked{false};
    if (word_ == "--version") throw AnswerAsked{true};
    return true;
  }
}

std::string ArgumentReader::Value() {
  if (next_ >= words_.size()) throw CommandLineError(word_ + " needs a value");
  // This bypasses Next, so in "--world --help" the second word is the value and no help is shown;
  // word_ still holds the option for messages.
  return words_[next_++];
}

long ArgumentReader::WholeNumber(long least, long most, std::string_view what) {
  const std::string option = word_;
  return WholeNumberOf(option, Value(), least, most, what);
}

void ArgumentReader::Refuse() const {
  throw CommandLineError(isOption_ ? "unknown option " + word_ : "unexpected word " + word_);
}

long WholeNumberOf(std::string_view name, std::string_view text, long least, long most, std::string_view what) {
  long value = 0;
  const char* end = text.data() + text.size();
  // from_chars alone would take "-3", or the 12 of "12x"; the digit test turns both away.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  const auto [stop, fault] = std::from_chars(text.data(), end, value);
  if (!digits) throw CommandLineError(std::string(name) + " needs a whole number, not '" + std::string(text) + "'");
  // A number too big for long passes the digit test but leaves value at 0, which may lie in range,
  // so fault must be tested too.
  if (fault != std::errc() || stop != end || value < least || value > most) {
    throw CommandLineError(std::string(name) + " needs " + std::string(what) + " from " + std::to_string(least) + " to " +
                           std::to_string(most) + ", not " + std::string(text));
  }
  return value;
}

int RunWithArguments(const ProgramText& text, int argc, const char* const* argv,
                     const std::function<int(ArgumentReader&)>& program) {
  return RunWithArguments(text, argc, argv, program, std::cout, std::cerr);
}

int RunWithArguments(const ProgramText& text, int argc, const char* const* argv,
                     const std::function<int(ArgumentReader&)>& program, std::ostream& out, std::ostream& err) {
  ArgumentReader reader(argc, argv);
  try {
    return program(reader);
  } catch (const AnswerAsked& asked) {
    if (asked.version) {
      out << text.name << " (Zorbs Voyra) " << kGameVersion << "\n";
    } else {
      out << text.usage << "\n" << text.help;
    }
    out.flush();
    return 0;
  } catch (const CommandLineError& error) {
    // A control byte of a word or of a file named shows as \xNN: it never drives the terminal.
    err << text.name << ": " << dos::ShownName(error.what()) << "\n" << text.usage;
    err.flush();
    return dos::kCannotStartStatus;
  }
}

}  // namespace zv
