/*
 * Plays a live level with practice's goings back, a race against a recorded run, or both. PlayLive
 * runs the ghost's demo first, then wraps the display, keys, host and observers, attaches the
 * machine to them and runs the program to its end. Notices go through practice, when it is on, to
 * the race, which passes them to the announcer or other listener and then to the recording. The
 * wrappers refer to one another, so the order they are made in matters.
 */
#include "steering/live_play.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "announcer/play_announcer.h"
#include "demo/live_run.h"
#include "demo/splits.h"
#include "engine/display/tiles.h"
#include "engine/state.h"
#include "platform/audio/steered_sound.h"
#include "platform/environment/variables.h"
#include "platform/machine.h"
#include "platform/overlaid_display.h"
#include "startup/program_run.h"
#include "steering/ghost.h"
#include "steering/practice.h"

namespace zv {
namespace {

// The diamonds taken so far, by the game's own four.
std::size_t DiamondsTaken() {
  std::size_t taken = 0;
  // A field at 0 counts as a diamond taken: values 0, 1, 0, 1 give two.
  for (int still : {game.diamondW, game.diamondX, game.diamondY, game.diamondZ}) taken += still == 0;
  return taken;
}

// The race against the record: its player at the live frame, and the splits as they come.
// A practice run's goings back take the splits back with the diamonds.
class Race : public dos::Observer {
 public:
  Race(const std::optional<GhostCourse>& course, dos::OverlaidDisplay& shown, dos::Observer* first)
      : course_(course), shown_(shown), first_(first) {
    ShowSplits();
  }

  void FrameDue(long frame) override {
    // first_ hears each notice before also_, and either may be null.
    if (first_) first_->FrameDue(frame);
    if (also_) also_->FrameDue(frame);
  }
  void FrameStarted(long frame) override {
    if (first_) first_->FrameStarted(frame);
    if (also_) also_->FrameStarted(frame);
  }
  void FrameEnded(long frame) override {
    if (first_) first_->FrameEnded(frame);
    if (also_) also_->FrameEnded(frame);
    if (!course_) return;
    const auto cell = course_->At(frame);
    // Where the live player stands, the live player shows.
    if (cell && (cell->row != game.playerRow || cell->col != game.playerCol)) {
      shown_.SetGhost(dos::OverlaidDisplay::Ghost{cell->row, cell->col, kGlyphPlayer});
    } else {
      shown_.SetGhost(std::nullopt);
    }
    // Going back restores the game's diamond fields, so with three splits and one diamond now
    // taken, the last two splits are dropped and the line is written anew.
    if (splits_.size() > DiamondsTaken()) {
      splits_.resize(DiamondsTaken());
      ShowSplits();
    }
  }
  void Event(long frame, std::string_view text) override {
    if (first_) first_->Event(frame, text);
    if (also_) also_->Event(frame, text);
    // The event alone adds no split: the game's count must be ahead of the list, so a third split
    // needs three diamonds gone by the time the event is heard.
    if (text == "sfx 10" && splits_.size() < DiamondsTaken()) {
      splits_.push_back(frame);
      ShowSplits();
    }
  }
  void PlayOver() override {
    shown_.SetGhost(std::nullopt);
    if (first_) first_->PlayOver();
    if (also_) also_->PlayOver();
  }
  void AlsoTell(dos::Observer* also) { also_ = also; }

 private:
  void ShowSplits() {
    if (!course_) return;
    std::string line = "Race";
    for (std::size_t i = 0; i < splits_.size(); ++i) {
      // The live run may take more diamonds than the record did: with two recorded, the split at
      // index 2 has no time to be set against.
      const std::optional<long> record = i < course_->diamonds.size() ? std::optional(course_->diamonds[i]) : std::nullopt;
      line += "  " + SplitText(i, splits_[i], record);
    }
    if (splits_.empty()) {
      line += ": the record's diamonds at";
      for (long frame : course_->diamonds) line += " " + SecondsText(frame);
    }
    shown_.SetLine(line, false);
  }

  // Held by reference, so the caller's course must outlive the race; an empty one leaves no line
  // or ghost shown.
  const std::optional<GhostCourse>& course_;
  dos::OverlaidDisplay& shown_;
  dos::Observer* first_;
  dos::Observer* also_ = nullptr;
  std::vector<long> splits_;
};

}  // namespace

bool PracticeAsked() {
  const char* practice = std::getenv(dos::kPracticeVariable);
  return practice != nullptr && std::string_view(practice) == "1";
}

std::optional<Demo> GhostAsked(std::string_view program, std::string& fault) {
  const char* ghost = std::getenv(dos::kGhostVariable);
  // Unset and empty both mean that no ghost was asked for, so `fault` is left alone.
  if (ghost == nullptr || *ghost == '\0') return std::nullopt;
  try {
    Demo demo = ReadDemo(ghost);
    if (demo.program != program) {
      fault = "no ghost: " + dos::ShownName(ghost) + " is a demo of " + demo.program + ", not of " + std::string(program);
      return std::nullopt;
    }
    return demo;
  } catch (const DemoError& error) {
    fault = std::string("no ghost: ") + error.what();
    return std::nullopt;
  }
}

int PlayLive(LivePlayParts& parts, std::string& report, bool& stopped) {
  dos::Machine& machine = dos::M();
  std::optional<GhostCourse> course;
  if (parts.ghost) {
    try {
      course = RunGhost(*parts.ghost, parts.start);
    } catch (const std::exception& error) {
      // A record that fails to run costs only the ghost: the course stays empty and the level is
      // played all the same.
      report = std::string("no ghost: ") + error.what();
    }
  }
  dos::OverlaidDisplay shown(parts.display);
  dos::SteeredSound practiceSound(parts.output);
  practiceSound.PlayAt(parts.speedPercent, 0);
  // With speech on, play is announced from what each screen shows and the log says.
  std::optional<PlayAnnouncer> announcing;
  if (parts.announcer) announcing.emplace(*parts.announcer, shown, parts.alsoTell);
  // The announcer was already handed alsoTell, so it stands here in that observer's place rather
  // than beside it.
  Race race(course, shown, announcing ? &*announcing : parts.alsoTell);
  Practice practice(machine, practiceSound);
  Practice::Keys practiceKeys(practice, parts.playKeys);
  dos::RealHost host(machine.screen, announcing ? static_cast<dos::Presenter&>(*announcing) : shown,
                     parts.practice ? static_cast<dos::KeySource&>(practiceKeys) : parts.playKeys, parts.wallClock);
  host.RunAt(parts.speedPercent);
  Practice::Host practiceHost(practice, host);
  // The recording hears everything, through the race (and practice, practising).
  if (parts.live) parts.live->Begin(host, machine, parts.commandLine);
  // Asked for only after Begin, because the recorder does not exist until the host has been given
  // to it.
  race.AlsoTell(parts.live ? parts.live->observer() : nullptr);
  practice.RecordInto(&race, parts.live ? parts.live->recorder() : nullptr);
  const std::string commandLine = parts.live ? parts.live->CommandLine(parts.commandLine) : parts.commandLine;
  RunEnd end;
  {
    dos::Host& steered = parts.practice ? static_cast<dos::Host&>(practiceHost) : host;
    // The host, sound and observer are chosen by the same flag and must agree: practice has to
    // hear the frames of the sound it saves. Without practice, parts.sound is dereferenced and
    // must not be null.
    dos::SoundParts& sound = parts.practice ? static_cast<dos::SoundParts&>(practiceSound) : *parts.sound;
    dos::Observer* watching = parts.practice ? static_cast<dos::Observer*>(&practice) : &race;
    dos::AttachedMachine attached(machine, steered, sound.fm(), sound.speaker(), watching);
    game = State{};
    end = RunToItsEnd([&] {
      if (!parts.practice) return parts.start(commandLine);
      // Practice wraps the start so that a TakeBack thrown inside it resumes the run at the kept
      // moment instead of ending play.
      return practice.Run([&] { return parts.start(commandLine); });
    });
    practiceSound.Silence(machine.Now());
    // The last screen stays as the runner left it, without the race's line and ghost.
    shown.SetLine("", false);
    shown.SetGhost(std::nullopt);
    if (!end.stopped) shown.Present(machine.screen);
  }
  if (parts.live && end.report.empty()) end.report = parts.live->Finish(end.status, end.stopped, machine);
  // An empty report must not overwrite the ghost's message set above.
  if (!end.report.empty()) report = end.report;
  stopped = end.stopped;
  return end.status;
}

}  // namespace zv
