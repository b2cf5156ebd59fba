#pragma once
// A demo's run that can be sent to the end of any frame it played, exactly: it is run through
// once headless (Index), keeping a moment of play every few frames and the time of each frame
// end; a seek then puts the nearest moment before its frame back and runs on headless from
// there to the frame itself. The viewer (demo_viewer.h) and `zorbsim --seek` go by it.
//
// Frames are counted as played: the n-th frame end of the run as it went. In a demo without
// goings back (practice's rewinds) that is frame n, the frame `zorbsim --snap n` names.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_budget.h"
#include "demo/demo_file.h"
#include "platform/audio/steered_sound.h"
#include "platform/machine.h"
#include "steering/demo_host.h"
#include "steering/play_moment.h"
#include "steering/steered_run.h"

namespace zv {

class DemoRecorder;

class WatchedRun : public dos::Observer, private SteeredRunHooks {
 public:
  using Start = std::function<int(std::string_view commandLine)>;
  // The demo's files laid out in `folder`; `start` runs its program (RunWorld or RunFinale).
  // The machine is attached to `host` and `sound`, with this as its observer, by the caller.
  WatchedRun(const Demo& demo, dos::GameFolder folder, std::string source, Start start, dos::Machine& machine,
             dos::DemoHost& host, dos::SteeredSound& sound);

  // How a run ended: its status, and the report of one that could not go on (past its end).
  struct Ending {
    int status = 0;
    std::string report;
  };
  // The first run through, headless, from the start. After it the frames are known.
  Ending Index();

  struct FrameEnd {
    long frame = 0;          // the game's frame number
    dos::Cycles played = 0;  // machine time played along the run up to it
  };
  const std::vector<FrameEnd>& frameEnds() const { return frameEnds_; }
  dos::Cycles playedAtEnd() const { return playedAtEnd_; }
  // The last frame end at or before `played` machine time of the run, or 0.
  long FrameEndAtOrBefore(dos::Cycles played) const;
  std::size_t MomentsKept() const { return kept_.size(); }
  std::size_t MomentBytes() const;  // what the kept moments hold, about

  // Runs the demo again from its start (or, with `firstTarget`, headless to that frame end
  // first), as the waits' pacer has it; returns how the run ended.
  Ending Play(std::optional<long> firstTarget = std::nullopt);

  // While playing, from the pacer or `arrived`: on headless to frame end `ordinal`, from the
  // nearest kept moment when that is nearer than going on (throws TakeBack then).
  void SeekTo(long ordinal);
  // The run from its very start again; `stopAt` a frame end to stop at, headless, on the way.
  [[noreturn]] void Restart(std::optional<long> stopAt);
  bool seeking() const { return target_.has_value(); }
  // Told at a seek's frame end, before the run goes on from it (the viewer waits there for
  // the player: a virtual call, which the page's Asyncify unwinds through), or called.
  class Arrival {
   public:
    virtual ~Arrival() = default;
    virtual void Arrived() = 0;
  };
  Arrival* arrival = nullptr;
  std::function<void()> arrived;

  // Where the run stands: frame ends so far, the frame under way (or last ended).
  long played() const { return played_; }
  long frame() const { return frame_; }
  bool inFrame() const { return inFrame_; }
  bool over() const { return over_; }  // the frame loop and its tally or ending are over
  std::size_t logLines() const { return logLines_; }  // events logged so far

  // The demo as far as the run has come: its files, keys and log, for a run taken over now.
  Demo SoFar() const;
  // A recording of the run from here on (taken over): told of every event from now on.
  void RecordInto(DemoRecorder* recorder) { recorder_ = recorder; }
  // Another observer told of every frame and event as this is.
  void AlsoTell(dos::Observer* also) { also_ = also; }

  // Observer
  void FrameDue(long frame) override;
  void FrameStarted(long frame) override;
  void FrameEnded(long frame) override;
  void Event(long frame, std::string_view text) override;
  void PlayOver() override;

 private:
  struct Position {
    long played = 0;
    dos::DemoHost::Position host;
    std::size_t logLines = 0;
    long frame = 0;
    bool over = false;
  };
  struct Kept {
    std::shared_ptr<const PlayMoment> moment;
    Position position;
  };
  Ending RunFromStart();
  void ToStart();
  Position Here() const;
  void GoTo(const Position& position);
  std::shared_ptr<const PlayMoment> Find(const dos::GoesBack& back) override;
  void Restart() override;
  void Resumed(const PlayMoment& moment, bool goneBack) override;
  void Arrive();

  const Demo& demo_;
  dos::GameFolder folder_;
  std::string source_;
  Start start_;
  dos::Machine& machine_;
  dos::DemoHost& host_;
  dos::SteeredSound& sound_;
  BudgetKeeper budget_;

  std::vector<FrameEnd> frameEnds_;
  dos::Cycles playedAtEnd_ = 0;
  std::vector<std::string> log_;  // the run's events, as the first run through gave them
  std::map<long, Kept> kept_;     // by frame end (played - 1)
  std::vector<long> wanted_;      // the frame ends a going back names, kept whatever their place
  bool indexing_ = false;
  const Kept* resumingFrom_ = nullptr;

  long played_ = 0;
  long frame_ = 0;
  bool inFrame_ = false;
  bool over_ = false;
  std::size_t logLines_ = 0;
  std::optional<long> target_;
  DemoRecorder* recorder_ = nullptr;
  dos::Observer* also_ = nullptr;
};

}  // namespace zv
