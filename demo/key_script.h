#pragma once
// Key scripts: the keys a run is given, as text. `FRAME KEY...` puts keys into the buffer at the
// start of a frame; `@CYCLE KEY...` at the end of the first wait that ends at or after machine
// time CYCLE (a recorded game gives every key this way); `jump FROM TO` says that the wait under
// way at machine time FROM ended at TO, because the recording process was stopped meanwhile;
// `back CYCLE FRAME PLAYED` that at the end of the first wait that ends at or after CYCLE the
// run went back to the end of frame FRAME, its PLAYED-th frame end (practice), the lines after
// it on the clock of the run as it went on from there.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/pc_clock.h"
#include "platform/keyboard/key_timeline.h"

namespace zv {

using dos::KeyStroke;
using dos::GoingBack;
using dos::TimedKeys;
using dos::TimeJump;

struct KeyScript {
  std::map<long, std::vector<std::string>> frames;  // frame -> INKEY$ texts
  std::vector<TimedKeys> timed;                     // in order of time
  std::vector<TimeJump> jumps;                      // in order of time
  std::vector<GoingBack> backs;                     // in order; each after its timed lines
};

// A script that cannot be used: "key script line N: fault".
struct KeyScriptError : std::runtime_error {
  KeyScriptError(int atLine, const std::string& what);
  int line;           // of the script, 1 for the first
  std::string fault;  // what is wrong there
};

// What a recorded game's keys must keep to, besides a script's rules: its jumps one after
// another, no keys inside a jump (no wait ends there), and no moment past `latest`, whose
// meaning `latestIs` gives ("what its log allows").
struct RecordedTimes {
  dos::Cycles latest = 0;
  std::string_view latestIs;
};

// Parses a whole script; throws KeyScriptError. Timed lines and jumps must come in order of
// time (from each going back on afresh: the clock went back with it), a jump must go forward,
// a going back must name a frame end played before it, and a script holds jumps or goings
// back, not both; a recording's keys (`recorded`) keep to RecordedTimes too.
KeyScript ReadKeyScript(std::string_view text, const RecordedTimes* recorded = nullptr);
// The script's timed lines and jumps as text, merged in order of time (frame lines first).
std::string KeyScriptText(const KeyScript& script);

// Parses "FRAME KEY..." lines only (a script without timed lines); throws std::runtime_error.
std::map<long, std::vector<std::string>> ParseKeyScript(std::string_view text);

}  // namespace zv
