/*
 * Turns a recorded game into text and back, and moves that text to and from disk. DemoText and
 * ParseDemo mirror each other in one fixed order of lines and blocks, so a change to one needs the
 * matching change in the other. The reading functions fetch the whole file and hand it to
 * ParseDemo, whose Reader walks the text once and keeps the line number that its faults quote.
 * WriteDemo fills a temporary file first and gives it its final name last. Summarize works from a
 * parsed demo alone and touches no file.
 */
#include "demo/demo_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "demo/demo_budget.h"
#include "platform/files/game_folder.h"
#include "platform/files/own_temporary.h"
#include "platform/files/regular_file.h"
#include "platform/files/storage.h"
#include "platform/files/whole_file.h"

namespace zv {
namespace {

constexpr std::string_view kMagic = "zorbs-voyra-demo";
constexpr std::string_view kHandOffFile = "TEMP.DAT";
constexpr std::string_view kPracticeLine = "practice";
constexpr std::string_view kTakenOverWord = "taken-over";
// A demo holds a few small data files and a few thousand lines: anything near this is damage.
constexpr std::size_t kLongestBlockBytes = 64u << 20;

// A text of the demo as a fault quotes it: in quotes, its control bytes as \xNN.
std::string Quoted(std::string_view text) { return "'" + dos::ShownName(text) + "'"; }

// The length counts the bytes alone, not the line end added after them, so a block may hold line
// ends or words that look like head lines. The head "log" with the bytes "7 end" and a line end
// gives "log 6", those six bytes, then one more line end.
void Block(std::string& text, const std::string& head, std::string_view bytes) {
  text += head + " " + std::to_string(bytes.size()) + "\n";
  text += bytes;
  text += "\n";
}

// Moves forward only: at_ is the offset of the next unread byte and line_ the number of the line
// it is on. The text is held as a view and must outlive the reader, while the source name is a
// copy.
class Reader {
 public:
  Reader(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  // A fault of the line last read (of the first, before any is read).
  [[noreturn]] void Fault(const std::string& what) const { FaultAt(lastRead_, what); }
  [[noreturn]] void FaultAt(int line, const std::string& what) const {
    throw DemoError(dos::ShownName(source_) + ": " + what + " (line " + std::to_string(line) + ")");
  }
  int line() const { return line_; }  // the next line to read
  // The line end is required and consumed but not returned, so a last line without one counts as
  // cut short. That fault names line_, the line being read, since lastRead_ is still the one
  // before.
  std::string_view Line() {
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) FaultAt(line_, "cut short");
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    lastRead_ = line_++;
    return line;
  }
  // Looks without moving on, which lets ParseDemo test for optional lines. At the end of the text
  // it gives an empty word, which matches none of them.
  std::string_view PeekWord() const {
    std::string_view rest = text_.substr(at_);
    return rest.substr(0, rest.find_first_of(" \n"));
  }
  // "WORD VALUE": the value; a fault when the word is another.
  std::string_view Field(std::string_view word) {
    std::string_view line = Line();
    // The size test comes before the index, so a line holding just the word is refused and not
    // read past its end. "seed " with nothing after the space passes with an empty value, which
    // Number then refuses.
    if (line.substr(0, word.size()) != word || line.size() <= word.size() || line[word.size()] != ' ') {
      Fault("'" + std::string(word) + "' expected, found " + Quoted(line.substr(0, 40)));
    }
    return line.substr(word.size() + 1);
  }
  std::uint64_t Number(std::string_view text, const std::string& what) const {
    std::uint64_t value = 0;
    // For an unsigned type from_chars takes no leading space and no sign, and it reports a value
    // beyond 64 bits as an error. The test of the end pointer refuses trailing text, as in "12x".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) Fault(what + " " + Quoted(text) + " is not a number");
    return value;
  }
  // A block: a head line ending in its length, that many bytes, a line end.
  std::string Bytes(std::string_view lengthText, const std::string& what) {
    std::uint64_t length = Number(lengthText, "the length of " + what);
    // at_ does not pass the end of the text, so the subtraction cannot wrap; adding a huge length
    // to at_ instead could overflow and slip through.
    if (length > kLongestBlockBytes || length > text_.size() - at_) Fault(what + " is cut short");
    std::string bytes(text_.substr(at_, length));
    for (char c : bytes) line_ += c == '\n';
    at_ += length;
    if (at_ >= text_.size() || text_[at_] != '\n') Fault(what + " is longer than its length says");
    ++at_;
    ++line_;
    return bytes;
  }
  bool AtEnd() const { return at_ == text_.size(); }

 private:
  std::string_view text_;
  std::string source_;
  std::size_t at_ = 0;
  int line_ = 1;
  int lastRead_ = 1;  // a block's faults are its head line's
};

// "2026-12-18 22:31:40" -> "20261218-223140", for a file name.
std::string NameStamp(const std::string& recorded) {
  std::string stamp;
  for (char c : recorded) {
    // Only digits and a single dash get through, so a recorded text taken from a file cannot bring
    // a slash into the file name. The dash needs exactly eight characters gathered, the length of
    // the date, and makes the ninth, so a second space adds nothing.
    if (c >= '0' && c <= '9') stamp += c;
    if (c == ' ' && stamp.size() == 8) stamp += '-';
  }
  return stamp.empty() ? "undated" : stamp;
}

// The index counts from 0: over "5 2 300", index 1 gives 2 and index 2 gives 300. Text with too
// few numbers, or with a word that is no int on the way, gives 0, which the caller cannot tell
// from a stored 0.
int FieldOf(const std::string& handOff, int index) {
  std::istringstream numbers(handOff);
  int value = 0;
  for (int i = 0; i <= index; ++i) {
    if (!(numbers >> value)) return 0;
  }
  return value;
}

}  // namespace

// Written out member by member, so a field added to Demo or a list added to its keys must be added
// here too, or a difference in it goes unnoticed.
bool Demo::operator==(const Demo& other) const {
  return program == other.program && seed == other.seed && switchText == other.switchText &&
         recorded == other.recorded && assistedSpeed == other.assistedSpeed && practice == other.practice &&
         takenOver == other.takenOver && files == other.files && keys.timed == other.keys.timed &&
         keys.jumps == other.keys.jumps && keys.backs == other.keys.backs && keys.frames == other.keys.frames &&
         log == other.log &&
         endScreen == other.endScreen && handOff == other.handOff;
}

std::string UtcText(std::time_t moment) {
  std::tm utc{};
  // gmtime_r fills the caller's own structure, where gmtime would share a static one between
  // callers, and it applies no local time zone.
  gmtime_r(&moment, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

int FormatVersionOf(const Demo& demo) {
  // ParseDemo looks for the practice and taken-over lines only from version 2 on. A mark missing
  // from this test would give a version 1 demo with a line that its own reader refuses.
  const bool practised = demo.practice || demo.takenOver || !demo.keys.backs.empty();
  return practised ? kDemoFormatVersion : kFirstDemoFormatVersion;
}

std::string DemoText(const Demo& demo) {
  std::string text = std::string(kMagic) + " " + std::to_string(FormatVersionOf(demo)) + "\n";
  text += "program " + demo.program + "\n";
  text += "seed " + std::to_string(demo.seed) + "\n";
  text += "recorded " + demo.recorded + "\n";
  if (demo.assistedSpeed) text += "assisted " + std::to_string(*demo.assistedSpeed) + "\n";
  // A going back or a take-over brings this line too, because ParseDemo refuses either without it.
  // Such a demo reads back with practice set, even if the flag was not set here.
  if (demo.practice || !demo.keys.backs.empty() || demo.takenOver) text += std::string(kPracticeLine) + "\n";
  if (demo.takenOver) {
    text += std::string(kTakenOverWord) + " " + std::to_string(demo.takenOver->at) + " " +
            std::to_string(demo.takenOver->frame) + "\n";
  }
  Block(text, "switch", demo.switchText);
  for (const DemoFile& file : demo.files) Block(text, "file " + file.name, file.bytes);
  Block(text, "keys", KeyScriptText(demo.keys));
  Block(text, "log", demo.log);
  Block(text, "screen", demo.endScreen);
  if (demo.handOff) Block(text, "handoff", *demo.handOff);
  text += "end\n";
  return text;
}

Demo ParseDemo(std::string_view text, const std::string& source) {
  Reader in(text, source);
  // Tested ahead of Field, so that a foreign file is reported as not being a demo and not as a
  // line with the wrong word.
  if (text.substr(0, kMagic.size()) != kMagic) in.Fault("not a demo (it does not begin with \"" + std::string(kMagic) + "\")");
  Demo demo;
  std::string_view versionText = in.Field(kMagic);
  const std::uint64_t version = in.Number(versionText, "the format version");
  if (version < kFirstDemoFormatVersion || version > kDemoFormatVersion) {
    in.Fault("format version " + dos::ShownName(versionText) + " is not known here (this build reads " +
             std::to_string(kFirstDemoFormatVersion) + " to " + std::to_string(kDemoFormatVersion) + ")");
  }
  demo.program = in.Field("program");
  if (demo.program != "world" && demo.program != "finale") in.Fault("unknown program " + Quoted(demo.program));
  std::uint64_t seed = in.Number(in.Field("seed"), "the seed");
  if (seed > UINT32_MAX) in.Fault("the seed is out of range");
  demo.seed = static_cast<std::uint32_t>(seed);
  demo.recorded = in.Field("recorded");
  // Optional lines are found by peeking, each at its one place in the order. An assisted line that
  // follows the practice line is not picked up here and ends as a fault where "switch" is
  // expected.
  if (in.PeekWord() == "assisted") {
    // An assisted run's speed: slower than full, or it would be no assist.
    const std::uint64_t speed = in.Number(in.Field("assisted"), "the game speed");
    if (speed < 1 || speed > 99) in.Fault("the game speed " + std::to_string(speed) + " % is not an assisted one (1 to 99)");
    demo.assistedSpeed = static_cast<int>(speed);
  }
  if (version >= 2 && in.PeekWord() == kPracticeLine) {
    // PeekWord stops at a space, so "practice 1" gets this far as well; comparing the whole line
    // refuses it.
    if (in.Line() != kPracticeLine) in.Fault("'practice' stands alone on its line");
    demo.practice = true;
  }
  if (version >= 2 && in.PeekWord() == kTakenOverWord) {
    std::string_view line = in.Field(kTakenOverWord);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) in.Fault("'taken-over' needs a machine time and a frame");
    const std::uint64_t frame = in.Number(line.substr(space + 1), "the frame taken over at");
    // This limit keeps the cast to long exact even where long has only 32 bits.
    if (frame > INT32_MAX) in.Fault("the frame taken over at is out of range");
    demo.takenOver = TakeOver{in.Number(line.substr(0, space), "the machine time taken over at"), static_cast<long>(frame)};
    if (!demo.practice) in.Fault("a demo taken over is practice: its 'practice' line is missing");
  }
  demo.switchText = in.Bytes(in.Field("switch"), "the switch");
  while (in.PeekWord() == "file") {
    std::string_view head = in.Field("file");
    // The length holds no space, so the last one divides the head: "001LEV.DAT 40" gives the name
    // 001LEV.DAT and the length 40.
    std::size_t space = head.rfind(' ');
    if (space == std::string_view::npos) in.Fault("a file block without a name");
    DemoFile file{std::string(head.substr(0, space)), {}};
    // LayOutDemo later writes files under these names into a folder, so a name that is not plain
    // has to stop here.
    if (!dos::IsPlainFileName(file.name)) in.Fault("file name " + Quoted(file.name) + " would leave the game folder");
    // FindFile returns the first match, so the bytes of a second block with the same name would
    // never be found by it.
    if (FindFile(demo, file.name)) in.Fault("file " + dos::ShownName(file.name) + " is held twice");
    file.bytes = in.Bytes(head.substr(space + 1), "file " + dos::ShownName(file.name));
    demo.files.push_back(std::move(file));
  }
  std::string_view keysLength = in.Field("keys");
  const int keysLine = in.line();
  const std::string keys = in.Bytes(keysLength, "the key block");
  demo.log = in.Bytes(in.Field("log"), "the log block");
  demo.endScreen = in.Bytes(in.Field("screen"), "the screen block");
  if (in.PeekWord() == "handoff") demo.handOff = in.Bytes(in.Field("handoff"), "the final TEMP.DAT");
  // The order matters: Line moves past "end", and only then can AtEnd tell whether anything
  // follows it.
  if (in.Line() != "end" || !in.AtEnd()) in.Fault("'end' expected as the last line");
  // The keys are weighed against the log, which comes after them.
  try {
    const RecordedTimes recorded{LatestMomentAllowed(demo.log), "what its log allows"};
    demo.keys = ReadKeyScript(keys, &recorded);
  } catch (const KeyScriptError& error) {
    in.FaultAt(keysLine + error.line - 1, "in its keys, " + error.fault);
  }
  // A version 1 demo cannot have set practice, so goings back in its keys are refused here as
  // well.
  if (!demo.keys.backs.empty() && !demo.practice) in.FaultAt(keysLine, "its keys go back, but it is not practice");
  return demo;
}

Demo ReadDemoIn(int dirFd, const std::string& name, const std::string& shownAs) {
  std::string text;
  try {
    text = dos::ReadWholeRegularFile(dirFd, name, kDemoReadLimit, dos::FinalLink::Refused, shownAs, "a demo",
                                     dos::Missing::CannotBeRead);
  } catch (const dos::FileError& error) {
    // The fault keeps its text and changes only its type, so file faults reach the caller as
    // DemoError, just as parse faults do.
    throw DemoError(error.what());
  }
  return ParseDemo(text, shownAs);
}

Demo ReadDemo(const std::filesystem::path& path) {
  std::error_code ec;
  // Only the parent folder is resolved, not the demo's own name, so a link in the demo's place is
  // still there to be noticed when the file is opened.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec).parent_path(), ec);
  const std::filesystem::path game = std::filesystem::weakly_canonical(std::filesystem::current_path(ec), ec);
  // The folders are compared whole, not as prefixes. With /g as the current folder, a.zvdemo and
  // Demos/a.zvdemo count as the game's own, while Demos/old/a.zvdemo does not.
  const bool gamesOwn = !ec && (folder == game || folder == game / "Demos");
  return ReadDemo(path, gamesOwn ? dos::FinalLink::Refused : dos::FinalLink::Followed);
}

Demo ReadDemo(const std::filesystem::path& path, dos::FinalLink link) {
  std::string text;
  try {
    text = dos::ReadWholeRegularFile(AT_FDCWD, path.string(), kDemoReadLimit, link, path.string(), "a demo",
                                     dos::Missing::CannotBeRead);
  } catch (const dos::FileError& error) {
    throw DemoError(error.what());
  }
  return ParseDemo(text, path.string());
}

std::filesystem::path WriteDemo(const std::filesystem::path& dir, const Demo& demo) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw DemoError(dir.string() + ": the demo folder cannot be made: " + ec.message());
  const std::string text = DemoText(demo);
  // A new file of our own (never one planted under that name), filled, then named with a name
  // that does not exist yet: a reader sees the whole demo or none.
  std::string temp;
  int fd = dos::MakeOwnFile(dir, kDemoWriteFilePrefix, temp);
  if (fd < 0) throw DemoError(dir.string() + ": a demo cannot be written there: " + std::strerror(errno));
  ::fchmod(fd, 0644);
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A write that a signal interrupts before any byte is taken is tried again. A write may also
    // take only part of the bytes, and the loop then goes on from there.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool complete = written == text.size() && dos::FlushFileData(fd) == 0;
  // Saved at once, because close and unlink may change errno before the message is made.
  const int writeErrno = errno;
  ::close(fd);
  if (!complete) {
    ::unlink(temp.c_str());
    throw DemoError(temp + ": write error: " + std::strerror(writeErrno));
  }
  const std::string stem = demo.program + "-" + NameStamp(demo.recorded);
  // A taken name only moves the loop on: world-20261218-223140.zvdemo, then the same with -2, up
  // to -999. The name is not tested beforehand, since another process could take it between the
  // test and the naming.
  for (int copy = 1; copy < 1000; ++copy) {
    std::filesystem::path path = dir / (stem + (copy == 1 ? "" : "-" + std::to_string(copy)) + std::string(kDemoExtension));
    const int error = dos::NameNewFile(temp, path);
    if (error == 0) return path;
    if (error != EEXIST) {
      ::unlink(temp.c_str());
      throw DemoError(path.string() + ": cannot be written: " + std::strerror(error));
    }
  }
  ::unlink(temp.c_str());
  throw DemoError(dir.string() + ": no free name for " + stem);
}

// The pointer leads into demo.files, so it holds only until that list changes or the demo goes
// away. Names match exactly, letter case included; null means no such file.
const DemoFile* FindFile(const Demo& demo, std::string_view name) {
  for (const DemoFile& file : demo.files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

DemoSummary Summarize(const Demo& demo) {
  DemoSummary summary;
  const DemoFile* handOff = FindFile(demo, kHandOffFile);
  if (handOff) {
    summary.world = FieldOf(handOff->bytes, 1);
    summary.score = FieldOf(handOff->bytes, 2);
  }
  // The score as left replaces the score as read, but the world stays as read: "1 3 250" read and
  // "1 4 900" left give world 3 and score 900.
  if (demo.handOff) summary.score = FieldOf(*demo.handOff, 2);
  summary.assistedSpeed = demo.assistedSpeed;
  summary.practice = demo.practice;
  std::istringstream lines(demo.log);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    long frame = 0;
    std::string event;
    std::string outcome;
    // The line "1200 end won" gives 1200 frames and the outcome "won". A later end line overwrites
    // an earlier one, and one without a third word is passed over, so without a full end line
    // frames stays -1.
    if (words >> frame >> event >> outcome && event == "end") {
      summary.frames = frame;
      summary.outcome = outcome;
    }
  }
  return summary;
}

}  // namespace zv
