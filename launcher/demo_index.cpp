/*
 * Keeps what is known of the demos as lines of text: a heading, a "demo" line for each, a "check"
 * line under those with a verdict, and an end line. IndexText writes what ParseIndex reads, so
 * field order, escapes and verdict names must change on both sides together. Reading is all or
 * nothing: one bad line gives no index at all, which ReadIndex reports just as it does a missing
 * file. WriteIndex passes failures on to its caller.
 */
#include "launcher/demo_index.h"

#include <charconv>
#include <cstdint>

#include "launcher/demos_folder.h"

namespace zv::launcher {
namespace {

constexpr std::string_view kHeading = "zorbs-voyra-demo-index 2";
constexpr std::string_view kEnd = "end";
// Far more than the index of any shelf holds (some 200 bytes a demo).
constexpr std::size_t kIndexReadLimit = kDemoReadLimit;

struct VerdictName {
  Verdict verdict;
  std::string_view name;
};
// These words are part of the file's format, used for writing and reading alike. kNotChecked has
// none, since it is not a verdict worth keeping.
constexpr VerdictName kVerdictNames[] = {
    {Verdict::kSame, "same"},         {Verdict::kDiffers, "differs"}, {Verdict::kRefused, "refused"},
    {Verdict::kTooLong, "too-long"}, {Verdict::kFailed, "failed"},
};

void Escaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Tabs and newlines separate fields and lines, so they must not appear raw in a text. The
    // backslash is escaped as well, so that one in a name is not read back as the start of an
    // escape. A tab, 0x09, becomes \x09: the high half gives 0, the low half 9.
    if (byte < 0x20 || byte == 0x7F || c == '\\') {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
}

std::optional<std::string> Unescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;  // the writer never leaves one as it is
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // An escape takes four characters, i to i + 3. With "\x4" at the end of the text, i + 3 equals
    // the size and it is refused.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
    // from_chars stops at the first character that is no hex digit, so comparing where it stopped
    // refuses "\x4g", which would otherwise pass as 4.
    if (std::from_chars(text.data() + i + 2, text.data() + i + 4, value, 16).ptr != text.data() + i + 4) return std::nullopt;
    out += static_cast<char>(value);
    // Skips three of the four characters; the loop's own step takes the fourth.
    i += 3;
  }
  return out;
}

// The whole field must be the number: "12a", an empty field and a value too large for the type are
// refused, and so is "-1" for an unsigned one.
template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A name a file of the folder can have (whatever the launcher would call its own).
bool NameInFolder(std::string_view name) {
  // Asked of the unescaped name, since \x2F turns into a slash and \x00 into a NUL. The length 2
  // is given because the NUL would otherwise end the set after the slash.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The tab-separated fields of a line.
std::vector<std::string_view> Fields(std::string_view line) {
  // There is one field more than there are tabs, and empty ones are kept, so an empty line still
  // gives one field and fields[0] can be read by the callers.
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

std::optional<IndexedDemo> DemoOf(const std::vector<std::string_view>& fields) {
  // The word "demo" and thirteen values, in the order IndexText writes them; a new value changes
  // this count and the positions below.
  if (fields.size() != 14 || fields[0] != "demo") return std::nullopt;
  IndexedDemo demo;
  DemoEntry& entry = demo.entry;
  std::optional<std::string> name = Unescaped(fields[1]), program = Unescaped(fields[4]), recorded = Unescaped(fields[5]),
                             outcome = Unescaped(fields[7]), fault = Unescaped(fields[13]);
  int handOff = 0, practice = 0;
  // A run played slower than full speed: its speed (1 to 99 per cent); "" for full speed.
  if (!fields[10].empty()) {
    int speed = 0;
    if (!ReadNumber(fields[10], speed) || speed < 1 || speed > 99) return std::nullopt;
    entry.summary.assistedSpeed = speed;
  }
  // Each text is tested before it is used, so *name is reached just when the name could be
  // unescaped.
  if (!name || !NameInFolder(*name) || !program || !recorded || !outcome || !fault ||
      !ReadNumber(fields[2], entry.identity.size) ||
      !ReadNumber(fields[3], entry.identity.writtenNs) || !ReadNumber(fields[6], entry.summary.world) ||
      !ReadNumber(fields[8], entry.summary.score) || !ReadNumber(fields[9], entry.summary.frames) ||
      !ReadNumber(fields[11], practice) || practice < 0 || practice > 1 || !ReadNumber(fields[12], handOff) ||
      handOff < 0 || handOff > 1) {
    return std::nullopt;
  }
  entry.identity.name = *name;
  // The bare name, with no folder before it.
  entry.path = *name;
  entry.program = *program;
  entry.recordedUtc = *recorded;
  entry.summary.outcome = *outcome;
  entry.summary.practice = practice == 1;
  entry.leftHandOff = handOff == 1;
  entry.fault = *fault;
  // A demo with no program is accepted just when it has a fault to show instead.
  const bool knownProgram = entry.program == "world" || entry.program == "finale" || (!entry.fault.empty() && entry.program.empty());
  const bool knownOutcome = entry.summary.outcome.empty() || entry.summary.outcome == "won" || entry.summary.outcome == "lost";
  if (!knownProgram || !knownOutcome) return std::nullopt;
  return demo;
}

std::optional<IndexedCheck> CheckOf(const std::vector<std::string_view>& fields) {
  if (fields.size() != 4 || fields[0] != "check") return std::nullopt;
  IndexedCheck check;
  std::optional<std::string> build = Unescaped(fields[1]);
  std::optional<std::string> report = Unescaped(fields[3]);
  if (!build || build->empty() || !report) return std::nullopt;
  for (const VerdictName& known : kVerdictNames) {
    // A word outside the table sets nothing here.
    if (fields[2] == known.name) check.verdict = known.verdict;
  }
  if (check.verdict == Verdict::kNotChecked) return std::nullopt;
  check.build = *build;
  check.report = *report;
  return check;
}

}  // namespace

std::string IndexText(const std::vector<IndexedDemo>& demos) {
  std::string text(kHeading);
  text += '\n';
  for (const IndexedDemo& demo : demos) {
    const DemoEntry& entry = demo.entry;
    text += "demo\t";
    Escaped(text, entry.identity.name);
    text += '\t' + std::to_string(entry.identity.size) + '\t' + std::to_string(entry.identity.writtenNs) + '\t';
    Escaped(text, entry.program);
    text += '\t';
    Escaped(text, entry.recordedUtc);
    text += '\t' + std::to_string(entry.summary.world) + '\t';
    Escaped(text, entry.summary.outcome);
    text += '\t' + std::to_string(entry.summary.score) + '\t' + std::to_string(entry.summary.frames) + '\t' +
            (entry.summary.assistedSpeed ? std::to_string(*entry.summary.assistedSpeed) : "") + '\t' +
            (entry.summary.practice ? "1" : "0") + '\t' + (entry.leftHandOff ? "1" : "0") + '\t';
    Escaped(text, entry.fault);
    text += '\n';
    // kNotChecked has no word in the table, so its line would have an empty verdict field, and
    // ParseIndex would then refuse the whole index.
    if (demo.check && demo.check->verdict != Verdict::kNotChecked) {
      text += "check\t";
      Escaped(text, demo.check->build);
      text += '\t';
      for (const VerdictName& known : kVerdictNames) {
        if (known.verdict == demo.check->verdict) text += known.name;
      }
      text += '\t';
      Escaped(text, demo.check->report);
      text += '\n';
    }
  }
  text += kEnd;
  text += '\n';
  return text;
}

std::optional<std::vector<IndexedDemo>> ParseIndex(std::string_view text) {
  std::vector<IndexedDemo> demos;
  bool ended = false;
  std::size_t at = 0;
  // Counts lines so that the heading is looked for on the first one alone.
  for (int number = 0; at < text.size(); ++number) {
    const std::size_t lineEnd = text.find('\n', at);
    if (lineEnd == std::string_view::npos) return std::nullopt;  // cut short
    const std::string_view line = text.substr(at, lineEnd - at);
    at = lineEnd + 1;
    if (ended) return std::nullopt;  // nothing after its end
    if (number == 0) {
      if (line != kHeading) return std::nullopt;
      continue;
    }
    if (line == kEnd) {
      ended = true;
      continue;
    }
    const std::vector<std::string_view> fields = Fields(line);
    if (fields[0] == "check") {
      std::optional<IndexedCheck> check = CheckOf(fields);
      // A check belongs to the demo line just before it, so one with no demo above it, or a second
      // one for the same demo, makes the index unusable.
      if (!check || demos.empty() || demos.back().check) return std::nullopt;
      demos.back().check = std::move(check);
      continue;
    }
    std::optional<IndexedDemo> demo = DemoOf(fields);
    if (!demo) return std::nullopt;
    demos.push_back(std::move(*demo));
  }
  // Catches a file cut off exactly between two lines, where each line left is whole. An empty text
  // ends here too.
  if (!ended) return std::nullopt;
  return demos;
}

std::optional<std::vector<IndexedDemo>> ReadIndex(const DemosFolder& folder) {
  try {
    return ParseIndex(folder.Read(kIndexFile, kIndexReadLimit));
  } catch (const dos::FileError&) {
    return std::nullopt;  // none, or one that cannot be read: made again
  }
}

void WriteIndex(const DemosFolder& folder, const std::vector<IndexedDemo>& demos) {
  try {
    folder.Write(kIndexFile, IndexText(demos));
  } catch (const dos::FileError& error) {
    // Thrown again with the folder put before the file's name, so the message says where the index
    // lies; the fault itself is unchanged.
    throw dos::FileError(std::string(kDemosFolder) + "/" + kIndexFile, error.fault);
  }
}

}  // namespace zv::launcher
