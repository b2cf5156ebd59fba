#pragma once
// What a demo's own record allows a replay of it, so that what a replay costs is bounded by
// what was played, never by what a demo claims.
//
// Machine time: while the timer runs, every second of it leaves a `tick` line in the log; the
// time beside it (the start, the tally or the ending, a bomb's flight) is a few minutes at
// most; and the stretches in which nothing is logged (the pause dialog, a wait for a key, a
// recording process that was stopped) are allowed thirty days in all. A demo whose keys or
// jumps lie past that is damaged (ParseDemo refuses it), and a replay that gets past it, or
// past the demo's frames or its log by more than a minute of play, "runs past its own end".
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock/pc_clock.h"
#include "platform/files/data_error.h"
#include "platform/machine.h"

namespace zv {

struct Demo;

inline constexpr std::string_view kPastItsEnd = "the demo runs past its own end";

// The latest machine time that the event log `log` allows a run (see above).
dos::Cycles LatestMomentAllowed(std::string_view log);

struct DemoBudget {
  dos::Cycles machineTime = 0;
  long frames = 0;            // no frame after this one begins
  std::size_t logLines = 0;   // no more events than this
};

DemoBudget BudgetOf(const Demo& demo);

// A replay stopped by its budget: "the demo runs past its own end (...)". A data fault, as a
// demo that cannot be used is: a runner's playback ends with status 1 and this report.
struct DemoOverrun : dos::DataError {
  using dos::DataError::DataError;
};

// Holds a run to a budget: told of each frame and event (as an observer is), it throws
// DemoOverrun, naming `source` (when given), once the run gets past the budget.
class BudgetKeeper {
 public:
  BudgetKeeper(const DemoBudget& budget, std::string source) : budget_(budget), source_(std::move(source)) {}
  void Frame(long frame, dos::Cycles now) const;
  void Event(dos::Cycles now);
  // The events counted so far; a run taken back to a moment counts from that moment's.
  std::size_t events() const { return events_; }
  void CountFrom(std::size_t events) { events_ = events; }

 private:
  [[noreturn]] void Overrun(const std::string& where) const;
  void CheckTime(dos::Cycles now) const;

  DemoBudget budget_;
  std::string source_;
  std::size_t events_ = 0;
};

// The observer of a runner's playback (ZORB_REPLAY): the budget, and nothing else.
class BudgetObserver : public dos::Observer {
 public:
  BudgetObserver(const DemoBudget& budget, std::string source) : keeper_(budget, std::move(source)) {}
  void FrameDue(long frame) override { keeper_.Frame(frame, dos::M().Now()); }
  void Event(long /*frame*/, std::string_view /*text*/) override { keeper_.Event(dos::M().Now()); }

 private:
  BudgetKeeper keeper_;
};

}  // namespace zv
