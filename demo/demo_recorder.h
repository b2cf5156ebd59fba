#pragma once
// Takes a runner start down as a demo while it runs: the files it reads, the keys and jumps of
// the host's clock, the event log, the screen when play is over, and TEMP.DAT as left.
#include <filesystem>
#include <string>
#include <string_view>

#include "demo/demo_file.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"
#include "platform/real_host.h"

namespace zv {

class DemoRecorder : public dos::Observer, public dos::FolderWatcher, public dos::HostJournal {
 public:
  DemoRecorder(std::string program, std::uint32_t seed, std::string switchText);
  // A recording that goes on from `sofar` (a watched demo taken over): its files, keys and
  // log so far are the new demo's first; it is recorded now.
  explicit DemoRecorder(Demo sofar);

  // Observer
  void Event(long frame, std::string_view text) override;
  void PlayOver() override;
  // FolderWatcher
  void Read(std::string_view name, std::string_view bytes) override;
  void Wrote(std::string_view name, std::string_view bytes) override;
  // HostJournal
  void KeysTaken(dos::Cycles at, const std::vector<dos::KeyStroke>& strokes) override;
  void Jumped(dos::Cycles from, dos::Cycles to) override;

  // Practice: the run is practice from now on, and went back at machine time `at` (the end of
  // the wait then ending, after the keys of that wait) to the end of frame `frame`, its
  // `played`-th frame end.
  void MarkPractice() { demo_.practice = true; }
  void WentBack(dos::Cycles at, long frame, long played);

  // The run has ended normally: the demo, its end screen taken now if play never got over.
  Demo Finish(const dos::TextScreen& screen);

 private:
  Demo demo_;
  bool playOver_ = false;
};

// Writes the demo's files into `dir` (made if missing), as the runner read them. Throws
// DemoError.
void LayOutDemo(const Demo& demo, const std::filesystem::path& dir);
// The same into a game folder (one in memory, say); the fault names the file alone.
void LayOutDemo(const Demo& demo, const dos::GameFolder& folder);

// The screen dump a demo keeps: when play was over, or at the run's end if it never was.
std::string EndScreenDump(const dos::TextScreen& screen);

}  // namespace zv
