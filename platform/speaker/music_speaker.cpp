#include "platform/speaker/music_speaker.h"

#include <algorithm>
#include <vector>

#include "platform/speaker/private/mml_parser.h"

namespace dos {

Cycles MusicSpeaker::Play(std::string_view music, Cycles now) {
  std::vector<MusicNote> notes = ParseMusic(music, settings_);
  // Each note starts when the one before it ends, at once when the speaker is idle.
  Cycles t = std::max(now, queueEnd_);
  Cycles resume = now;
  for (const MusicNote& note : notes) {
    if (note.periodCycles != 0 && note.soundingCycles != 0 && sink_) {
      sink_->Sound({t, note.soundingCycles, note.periodCycles});
    }
    if (note.foreground) {
      resume = t + note.lengthCycles;
    } else {
      // The queue's event comes when its last note is taken up for playing.
      lastBackgroundStart_ = t;
      eventRaised_ = false;
    }
    t += note.lengthCycles;
  }
  queueEnd_ = t;
  return resume;
}

void MusicSpeaker::Check(std::string_view music) const {
  MusicSettings scratch = settings_;
  ParseMusic(music, scratch);
}

std::optional<Cycles> MusicSpeaker::NextQueueEvent() const {
  if (eventRaised_ || !lastBackgroundStart_) return std::nullopt;
  return lastBackgroundStart_;
}

}  // namespace dos
