// The PLAY language and the speaker that lays its notes in time: every string is either
// played or refused with a MusicError that changes nothing; Check agrees with Play; what a
// string sets stays in range; the notes sound one after another, never overlapping, from no
// earlier than the moment they were played.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/speaker/music_speaker.h"
#include "platform/speaker/private/mml_parser.h"
#include "platform/speaker/private/pitch_table.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace zv;

constexpr std::size_t kMostStrings = 16;

struct Recorder : dos::NoteSink {
  void Sound(const dos::TimedNote& note) override { notes.push_back(note); }
  std::vector<dos::TimedNote> notes;
};

bool InRange(const dos::MusicSettings& s) {
  return s.octave >= dos::kLowestOctave && s.octave <= dos::kHighestOctave && s.length >= 1 && s.length <= 64 &&
         s.tempo >= 32 && s.tempo <= 255;
}

std::vector<std::string_view> Strings(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> strings;
  while (strings.size() < kMostStrings) {
    std::size_t end = rest.find('\n');
    strings.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return strings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> strings = Strings(data, size);

  // The speaker alone, at a clock moved on by a varying step between strings.
  Recorder recorder;
  dos::MusicSpeaker speaker(&recorder);
  dos::Cycles now = 0;
  for (std::string_view music : strings) {
    const dos::MusicSettings before = speaker.settings();
    bool checked = true;
    try {
      speaker.Check(music);
    } catch (const dos::MusicError&) {
      checked = false;
    }
    fuzz::Require(speaker.settings() == before, "Check changes no setting");
    const std::size_t sounded = recorder.notes.size();
    const dos::Cycles queueBefore = speaker.QueueEnd();
    try {
      const dos::Cycles resume = speaker.Play(music, now);
      fuzz::Require(checked, "a string Check refuses is refused by Play too");
      fuzz::Require(resume >= now && resume <= speaker.QueueEnd(), "a foreground string ends within the queue");
      fuzz::Require(speaker.QueueEnd() >= queueBefore, "the queue only grows");
    } catch (const dos::MusicError&) {
      fuzz::Require(!checked, "a string Check accepts is played");
      fuzz::Require(speaker.settings() == before, "a refused string changes no setting");
      fuzz::Require(recorder.notes.size() == sounded, "a refused string sounds nothing");
    }
    fuzz::Require(InRange(speaker.settings()), "octave, length and tempo stay in their ranges");
    now += (music.size() % 7) * dos::kTickCycles;
  }
  for (std::size_t i = 0; i < recorder.notes.size(); ++i) {
    const dos::TimedNote& note = recorder.notes[i];
    fuzz::Require(note.periodCycles > 0 && note.periodCycles <= dos::kOctaveZeroPeriodCycles[0], "a tone's pitch is a speaker pitch");
    fuzz::Require(note.soundingCycles > 0, "only sounding notes reach the sink");
    if (i > 0) {
      const dos::TimedNote& last = recorder.notes[i - 1];
      fuzz::Require(note.start >= last.start + last.soundingCycles, "notes never overlap");
    }
  }

  // The same strings through PLAY on the machine: foreground strings wait in machine time.
  static fuzz::ScratchFolder scratch("play");
  fuzz::MachineForInput machine(scratch.path());
  for (std::string_view music : strings) {
    const dos::Cycles start = dos::M().Now();
    try {
      dos::M().Play(music);
    } catch (const dos::MusicError&) {
    }
    fuzz::Require(dos::M().Now() >= start, "machine time never goes back");
  }
  return 0;
}
