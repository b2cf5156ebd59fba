#include "steering/watched_run.h"

#include <algorithm>
#include <utility>

#include "demo/demo_recorder.h"
#include "platform/files/data_error.h"
#include "platform/keyboard/key_buffer.h"
#include "steering/steered_run.h"

namespace zv {
namespace {

// A moment is kept every this many frame ends: a seek then runs at most this many frames
// headless (well under a millisecond), and a 99-second demo keeps some 110 moments.
constexpr long kFramesBetweenMoments = 16;
// A demo's keys are typed, not held: every one goes into the buffer, as zorbsim replays them.
constexpr std::size_t kKeysWaiting = 256;

}  // namespace

WatchedRun::WatchedRun(const Demo& demo, dos::GameFolder folder, std::string source, Start start,
                       dos::Machine& machine, dos::DemoHost& host, dos::SteeredSound& sound)
    : demo_(demo),
      folder_(std::move(folder)),
      source_(std::move(source)),
      start_(std::move(start)),
      machine_(machine),
      host_(host),
      sound_(sound),
      budget_(BudgetOf(demo), source_) {
  for (const dos::GoingBack& back : demo.keys.backs) wanted_.push_back(back.played);
}

void WatchedRun::ToStart() {
  sound_.Silence(machine_.Now());
  game = State{};
  variant = RunnerVariant{};
  machine_.host().ResumeAt(0);
  machine_.Restore(dos::MachineMoment());
  machine_.keys = dos::KeyBuffer(kKeysWaiting, kKeysWaiting);
  sound_.Reset();
  LayOutDemo(demo_, folder_);  // TEMP.DAT as it was read, whatever a run left there
  GoTo(Position{});
}

WatchedRun::Ending WatchedRun::RunFromStart() {
  Ending ending;
  ToStart();
  // A run that is to stop at a frame end starts from the nearest moment kept before it.
  std::shared_ptr<const PlayMoment> from;
  if (target_) {
    auto after = kept_.upper_bound(*target_);
    if (after != kept_.begin()) {
      resumingFrom_ = &std::prev(after)->second;
      from = resumingFrom_->moment;
    }
  }
  try {
    ending.status = RunSteered([this] { return start_(demo_.switchText); }, machine_, sound_, *this, from);
  } catch (const dos::DataError& error) {  // a data file, or a run past its demo's end
    ending.status = 1;
    ending.report = error.what();
  } catch (const dos::RunStopped& stop) {
    ending.status = stop.exitStatus;
  }
  return ending;
}

WatchedRun::Ending WatchedRun::Index() {
  frameEnds_.clear();
  kept_.clear();
  log_.clear();
  target_.reset();
  indexing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{indexing_};
  Ending ending = RunFromStart();
  playedAtEnd_ = host_.Played();
  return ending;
}

WatchedRun::Ending WatchedRun::Play(std::optional<long> firstTarget) {
  target_ = firstTarget;
  if (target_) target_ = std::clamp<long>(*target_, 0, std::max<long>(0, static_cast<long>(frameEnds_.size()) - 1));
  return RunFromStart();
}

long WatchedRun::FrameEndAtOrBefore(dos::Cycles played) const {
  auto after = std::upper_bound(frameEnds_.begin(), frameEnds_.end(), played,
                                [](dos::Cycles at, const FrameEnd& end) { return at < end.played; });
  return after == frameEnds_.begin() ? 0 : static_cast<long>(after - frameEnds_.begin()) - 1;
}

std::size_t WatchedRun::MomentBytes() const {
  std::size_t bytes = 0;
  for (const auto& [ordinal, kept] : kept_) bytes += BytesOf(*kept.moment);
  return bytes;
}

void WatchedRun::SeekTo(long ordinal) {
  if (frameEnds_.empty()) return;
  ordinal = std::clamp<long>(ordinal, 0, static_cast<long>(frameEnds_.size()) - 1);
  target_ = ordinal;
  const long reached = played_ - 1;  // the last frame end passed, -1 before the first
  auto after = kept_.upper_bound(ordinal);
  const Kept* nearest = after == kept_.begin() ? nullptr : &std::prev(after)->second;
  const long nearestAt = nearest ? nearest->position.played - 1 : -1;
  // Going on from here is as near as any kept moment: no need to go back.
  if (!over_ && ordinal > reached && nearestAt <= reached) return;
  if (nearest == nullptr) Restart(ordinal);
  resumingFrom_ = nearest;
  throw TakeBack{nearest->moment};
}

void WatchedRun::Restart(std::optional<long> stopAt) {
  target_ = stopAt;
  resumingFrom_ = nullptr;
  throw TakeBack{nullptr};
}

WatchedRun::Position WatchedRun::Here() const { return {played_, host_.At(), logLines_, frame_, over_}; }

void WatchedRun::GoTo(const Position& position) {
  played_ = position.played;
  host_.Seek(position.host);
  logLines_ = position.logLines;
  budget_.CountFrom(position.logLines);
  frame_ = position.frame;
  inFrame_ = false;
  over_ = position.over;
}

void WatchedRun::Restart() { ToStart(); }

void WatchedRun::Resumed(const PlayMoment& moment, bool goneBack) {
  if (goneBack) {
    // The run as it went goes on from the moment it went back to.
    frame_ = moment.frame;
    inFrame_ = false;
    over_ = false;
  } else if (resumingFrom_ != nullptr) {
    GoTo(resumingFrom_->position);
  }
  resumingFrom_ = nullptr;
  if (target_ && played_ - 1 == *target_) Arrive();
}

std::shared_ptr<const PlayMoment> WatchedRun::Find(const dos::GoesBack& back) {
  const auto found = kept_.find(back.played);
  return CheckedGoingBack(back, played_, found == kept_.end() ? nullptr : found->second.moment, source_);
}

void WatchedRun::Arrive() {
  target_.reset();
  if (arrival) {
    arrival->Arrived();
  } else if (arrived) {
    arrived();
  }
}

// Once taken over, the run is the player's: the demo's budget holds it no longer.
void WatchedRun::FrameDue(long frame) {
  if (also_) also_->FrameDue(frame);
  if (recorder_ == nullptr) budget_.Frame(frame, machine_.Now());
}

void WatchedRun::FrameStarted(long frame) {
  if (also_) also_->FrameStarted(frame);
  frame_ = frame;
  inFrame_ = true;
}

void WatchedRun::FrameEnded(long frame) {
  if (also_) also_->FrameEnded(frame);
  const long ordinal = played_++;
  frame_ = frame;
  inFrame_ = false;
  if (indexing_) {
    frameEnds_.push_back({frame, host_.Played()});
    const bool wanted = std::find(wanted_.begin(), wanted_.end(), ordinal) != wanted_.end();
    if (ordinal % kFramesBetweenMoments == 0 || wanted) kept_[ordinal] = {KeepMoment(machine_, sound_, frame), Here()};
  }
  if (target_ && ordinal == *target_) Arrive();
}

void WatchedRun::Event(long frame, std::string_view text) {
  if (also_) also_->Event(frame, text);
  if (recorder_ == nullptr) budget_.Event(machine_.Now());
  if (indexing_) log_.push_back(std::to_string(frame) + " " + std::string(text) + "\n");
  ++logLines_;
  if (recorder_) recorder_->Event(frame, text);
}

void WatchedRun::PlayOver() {
  if (also_) also_->PlayOver();
  over_ = true;
  if (recorder_) recorder_->PlayOver();
}

Demo WatchedRun::SoFar() const {
  Demo sofar;
  sofar.program = demo_.program;
  sofar.seed = demo_.seed;
  sofar.switchText = demo_.switchText;
  sofar.files = demo_.files;
  sofar.assistedSpeed = demo_.assistedSpeed;  // its keys so far were played at that speed
  const dos::DemoHost::Position at = host_.At();
  const dos::Cycles now = machine_.Now();
  sofar.keys.timed.assign(demo_.keys.timed.begin(), demo_.keys.timed.begin() + static_cast<long>(std::min(at.timeline.key, demo_.keys.timed.size())));
  for (const dos::TimeJump& jump : demo_.keys.jumps) {
    if (jump.from < now) sofar.keys.jumps.push_back(jump);
  }
  sofar.keys.backs.assign(demo_.keys.backs.begin(), demo_.keys.backs.begin() + static_cast<long>(std::min(at.timeline.back, demo_.keys.backs.size())));
  for (std::size_t line = 0; line < logLines_ && line < log_.size(); ++line) sofar.log += log_[line];
  sofar.practice = true;
  sofar.takenOver = TakeOver{now, frame_};
  return sofar;
}

}  // namespace zv
