/*
 * Turns key script text into frame lines, timed keys, jumps and goings back, and writes such a
 * script as text again. ReadKeyScript goes line by line: the first word picks the kind of line,
 * small helpers turn the words into numbers and strokes, and timed lines are checked against those
 * before them, so the first fault ends the reading with its line number. KeyScriptText walks the
 * separate lists side by side to merge them into one run of lines. ParseKeyScript reads the same
 * way but takes frame lines alone.
 */
#include "demo/key_script.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "platform/files/game_folder.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_names.h"

namespace zv {
namespace {

constexpr std::string_view kWithdrawMark = "-";  // "-Right": a waiting Right taken back
constexpr std::string_view kJumpWord = "jump";
constexpr std::string_view kBackWord = "back";

// The whole text must be the number: from_chars takes no leading space or plus sign, and the end
// check refuses "12x". "-5" is read and then refused for its sign; an empty text or a number too
// big for long long gives none too.
std::optional<long long> WholeNumber(std::string_view text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

[[noreturn]] void Fault(int line, const std::string& what) { throw KeyScriptError(line, what); }

KeyStroke StrokeOf(int line, const std::string& word) {
  KeyStroke stroke;
  std::string_view name = word;
  // The size check keeps a lone "-" as a key name of its own. "-Right" becomes a withdrawn
  // "Right", and "--" a withdrawn "-".
  if (name.size() > 1 && name.substr(0, kWithdrawMark.size()) == kWithdrawMark) {
    stroke.withdrawn = true;
    name.remove_prefix(kWithdrawMark.size());
  }
  auto key = dos::KeyFromName(name);
  if (!key) Fault(line, "unknown key '" + dos::ShownName(word) + "'; the keys are " + dos::kKeyNames);
  stroke.key = *key;
  return stroke;
}

dos::Cycles CycleOf(int line, std::string_view text) {
  auto value = WholeNumber(text);
  if (!value) Fault(line, "'" + dos::ShownName(text) + "' is not a machine time in cycles");
  // WholeNumber has refused negative numbers, so the cast cannot turn one into a huge time.
  return static_cast<dos::Cycles>(*value);
}

}  // namespace

// The bare fault and the line are kept beside the full message, so a caller can word its own
// report without taking what() apart.
KeyScriptError::KeyScriptError(int atLine, const std::string& what)
    : std::runtime_error("key script line " + std::to_string(atLine) + ": " + what), line(atLine), fault(what) {}

KeyScript ReadKeyScript(std::string_view text, const RecordedTimes* recorded) {
  KeyScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  // The earliest time the next timed line may have. Equal times are in order; a going back sets it
  // to 0 again.
  dos::Cycles lastTime = 0;
  // Without `recorded` there is no limit; with it, a moment equal to `latest` still passes.
  auto notPast = [&](dos::Cycles moment) {
    if (recorded == nullptr || moment <= recorded->latest) return;
    Fault(lineNumber, "machine time " + std::to_string(moment) + " is past " + std::string(recorded->latestIs) +
                          " (" + std::to_string(recorded->latest) + ")");
  };
  // Null without `recorded`, which switches off both checks that use it: in other scripts jumps
  // may overlap and keys may lie inside one, as long as the lines are in order of time.
  auto lastJump = [&]() -> const TimeJump* {
    return recorded == nullptr || script.jumps.empty() ? nullptr : &script.jumps.back();
  };
  while (std::getline(lines, line)) {
    // Counted before blank and # lines are skipped, so a fault names the line by its place in the
    // whole text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(word);
    if (first == kJumpWord) {
      if (rest.size() != 2) Fault(lineNumber, "a jump needs two machine times, FROM and TO");
      TimeJump jump{CycleOf(lineNumber, rest[0]), CycleOf(lineNumber, rest[1])};
      if (jump.to <= jump.from) Fault(lineNumber, "a jump must go forward");
      if (jump.from < lastTime) Fault(lineNumber, "timed lines must come in order of time");
      if (lastJump() && jump.from < lastJump()->to) {
        Fault(lineNumber, "a jump begins before the one before it ended");
      }
      notPast(jump.to);
      // Order goes by where a jump begins, not where it ends. After "jump 100 200" a line "@100"
      // is still in order and "@200" passes as well, but in a recording "@150" is refused below.
      lastTime = jump.from;
      if (!script.backs.empty()) Fault(lineNumber, "a script that goes back holds no jumps");
      script.jumps.push_back(jump);
    } else if (first == kBackWord) {
      if (rest.size() != 3) Fault(lineNumber, "a going back needs a machine time, a frame and the frame ends played");
      // The count of timed lines so far is what places a going back among them: times start afresh
      // after it, so its machine time alone could not.
      GoingBack back{script.timed.size(), CycleOf(lineNumber, rest[0]), 0, 0};
      auto frame = WholeNumber(rest[1]);
      auto played = WholeNumber(rest[2]);
      // The limit makes the cast to long below hold on platforms where long has 32 bits.
      if (!frame || *frame > INT32_MAX) Fault(lineNumber, "'" + dos::ShownName(rest[1]) + "' is not a frame number");
      if (!played || *played > INT32_MAX) Fault(lineNumber, "'" + dos::ShownName(rest[2]) + "' is not a count of frame ends");
      back.frame = static_cast<long>(*frame);
      back.played = static_cast<long>(*played);
      if (back.at < lastTime) Fault(lineNumber, "timed lines must come in order of time");
      if (!script.jumps.empty()) Fault(lineNumber, "a script that goes back holds no jumps");
      // A frame's end comes once its frames before it have ended: played at least as often.
      // Whether it was played before the going back, the run itself finds out.
      if (back.frame > back.played) Fault(lineNumber, "frame " + rest[1] + " cannot be frame end " + rest[2]);
      notPast(back.at);
      // "back 900 3 5" may be followed by "@400", as the clock is then that of the run going on
      // from frame 3.
      lastTime = 0;
      script.backs.push_back(back);
    } else if (first[0] == '@') {
      // The time must follow the @ directly: "@ 100" leaves an empty text here and is a fault. A
      // time without keys is taken, with no strokes.
      TimedKeys timed{CycleOf(lineNumber, std::string_view(first).substr(1)), {}};
      if (timed.at < lastTime) Fault(lineNumber, "timed lines must come in order of time");
      // Keys come at the end of a wait, and a jump ends its wait at its far end.
      if (lastJump() && timed.at > lastJump()->from && timed.at < lastJump()->to) {
        Fault(lineNumber, "keys inside a jump, where no wait ends");
      }
      notPast(timed.at);
      lastTime = timed.at;
      for (const std::string& word : rest) timed.strokes.push_back(StrokeOf(lineNumber, word));
      script.timed.push_back(std::move(timed));
    } else {
      auto frame = WholeNumber(first);
      if (!frame) Fault(lineNumber, "'" + dos::ShownName(first) + "' is not a frame number");
      // A frame named on two lines gets the keys of both, in the order read; one named without
      // keys still gets an entry, an empty one.
      std::vector<std::string>& keys = script.frames[static_cast<long>(*frame)];
      for (const std::string& word : rest) {
        KeyStroke stroke = StrokeOf(lineNumber, word);
        // A frame holds key texts only, so a withdrawal would be lost and the key pressed instead.
        if (stroke.withdrawn) Fault(lineNumber, "a frame line cannot take a key back ('" + dos::ShownName(word) + "')");
        keys.push_back(stroke.key);
      }
    }
  }
  return script;
}

std::string KeyScriptText(const KeyScript& script) {
  std::string text;
  for (const auto& [frame, keys] : script.frames) {
    text += std::to_string(frame);
    for (const std::string& key : keys) text += " " + dos::KeyScriptName(key);
    text += "\n";
  }
  auto jump = script.jumps.begin();
  auto writeJumpsUpTo = [&](dos::Cycles until) {
    for (; jump != script.jumps.end() && jump->from <= until; ++jump) {
      text += std::string(kJumpWord) + " " + std::to_string(jump->from) + " " + std::to_string(jump->to) + "\n";
    }
  };
  auto back = script.backs.begin();
  auto writeBacksUpTo = [&](std::size_t keys) {
    for (; back != script.backs.end() && back->afterKeys <= keys; ++back) {
      text += std::string(kBackWord) + " " + std::to_string(back->at) + " " + std::to_string(back->frame) + " " +
              std::to_string(back->played) + "\n";
    }
  };
  for (std::size_t i = 0; i < script.timed.size(); ++i) {
    const TimedKeys& timed = script.timed[i];
    writeBacksUpTo(i);
    // A jump ends a wait, and the keys of that wait come at its end: the jump first.
    writeJumpsUpTo(timed.at);
    text += "@" + std::to_string(timed.at);
    for (const KeyStroke& stroke : timed.strokes) {
      text += " ";
      if (stroke.withdrawn) text += kWithdrawMark;
      text += dos::KeyScriptName(stroke.key);
    }
    text += "\n";
  }
  writeBacksUpTo(script.timed.size());
  // The greatest time there is, so the jumps left after the last keys are all written.
  writeJumpsUpTo(~dos::Cycles{0});
  return text;
}

std::map<long, std::vector<std::string>> ParseKeyScript(std::string_view text) {
  KeyScript script = ReadKeyScript(text);
  if (!script.timed.empty() || !script.jumps.empty() || !script.backs.empty()) {
    throw std::runtime_error("key script: timed lines (@CYCLE, jump) are not taken here");
  }
  // A member of a local is not moved by a plain return, so without std::move the whole map would
  // be copied.
  return std::move(script.frames);
}

}  // namespace zv
