#include "demo/demo_budget.h"

#include <algorithm>
#include <charconv>

#include "demo/demo_file.h"

namespace zv {
namespace {

constexpr dos::Cycles kSecondCycles = dos::kTimerClockHz;
// The start, the tally or the ending, a bomb's flight with the timer stopped: never near this.
constexpr dos::Cycles kTimeBesideTheTicks = 10 * 60 * kSecondCycles;
// Pauses, waits for a key and stops of the recording process, all of them together.
constexpr dos::Cycles kStillTime = 30ull * 24 * 60 * 60 * kSecondCycles;
// How far a replay may go on past the demo's frames and log: a minute of play.
constexpr long kOverrunFrames = 60 * 182 / 10;

struct LogFigures {
  std::size_t lines = 0;
  std::size_t ticks = 0;
  long lastFrame = 0;
};

LogFigures FiguresOf(std::string_view log) {
  LogFigures figures;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    std::string_view line = log.substr(0, end);
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
    ++figures.lines;
    long frame = 0;
    const auto [afterFrame, error] = std::from_chars(line.data(), line.data() + line.size(), frame);
    if (error == std::errc{} && frame > figures.lastFrame) figures.lastFrame = frame;
    line.remove_prefix(static_cast<std::size_t>(afterFrame - line.data()));
    if (line.substr(0, 6) == " tick ") ++figures.ticks;
  }
  return figures;
}

std::string Of(const char* what, unsigned long long at, unsigned long long allowed) {
  return std::string(what) + " " + std::to_string(at) + ", where the demo allows " + std::to_string(allowed);
}

}  // namespace

dos::Cycles LatestMomentAllowed(std::string_view log) {
  const LogFigures figures = FiguresOf(log);
  return kTimeBesideTheTicks + kStillTime + static_cast<dos::Cycles>(figures.ticks + 1) * kSecondCycles;
}

DemoBudget BudgetOf(const Demo& demo) {
  const LogFigures figures = FiguresOf(demo.log);
  DemoBudget budget;
  budget.machineTime = LatestMomentAllowed(demo.log);
  budget.frames = figures.lastFrame + kOverrunFrames;
  budget.logLines = figures.lines + static_cast<std::size_t>(kOverrunFrames);
  return budget;
}

void BudgetKeeper::Overrun(const std::string& where) const {
  const std::string fault = std::string(kPastItsEnd) + " (" + where + ")";
  throw DemoOverrun(source_.empty() ? fault : dos::ShownName(source_) + ": " + fault);
}

void BudgetKeeper::CheckTime(dos::Cycles now) const {
  if (now > budget_.machineTime) Overrun(Of("machine time", now, budget_.machineTime));
}

void BudgetKeeper::Frame(long frame, dos::Cycles now) const {
  if (frame > budget_.frames) Overrun(Of("frame", static_cast<unsigned long long>(frame), static_cast<unsigned long long>(budget_.frames)));
  CheckTime(now);
}

void BudgetKeeper::Event(dos::Cycles now) {
  if (++events_ > budget_.logLines) Overrun(Of("event", events_, budget_.logLines));
  CheckTime(now);
}

}  // namespace zv
