#pragma once
// The sound of the machine: the FM chip and the speaker mixed into mono 16-bit samples.
// Writes and notes come stamped with machine time, from the game's thread; the samples are
// taken by whoever plays them (the audio device, or the WAV writer of the simulator).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/fm/emulated_fm_chip.h"
#include "platform/fm/fm_renderer.h"
#include "platform/fm/opl_core.h"
#include "platform/speaker/music_speaker.h"
#include "platform/speaker/square_wave.h"

namespace dos {

// The speaker's square wave a little under the chip's loudest channel.
constexpr float kSpeakerLevel = 0.12f;

class AudioMixer : public FmWriteSink, public NoteSink {
 public:
  explicit AudioMixer(OplCoreKind core);
  explicit AudioMixer(std::unique_ptr<OplCore> core);  // any core: the benchmark's stand-in

  // From the game's thread.
  void Write(Cycles when, std::uint8_t reg, std::uint8_t value) override;
  void Sound(const TimedNote& note) override;
  // The machine time until which something was set sounding: the end of the last note, or a
  // short ring after the last register write.
  Cycles SoundingUntil();

  // The speaker's notes cut at machine time `from`, and those after it dropped (a steered run
  // paused or taken elsewhere).
  void CutNotesFrom(Cycles from);

  // From the player's side: samples firstSample .. firstSample + count - 1.
  void Render(std::int16_t* out, int count, std::uint64_t firstSample);

  // The player's volumes, 0 to 1: the music is the speaker's, the effects the FM card's.
  void SetGains(float music, float effects);

 private:
  struct PendingWrite {
    std::uint64_t sample;
    std::uint8_t reg;
    std::uint8_t value;
  };
  struct PendingNote {
    std::uint64_t start;
    std::uint64_t end;
    std::uint32_t period;
  };

  std::mutex mutex_;  // guards the pending lists and soundingUntil_
  std::vector<PendingWrite> pendingWrites_;
  std::vector<PendingNote> pendingNotes_;
  Cycles soundingUntil_ = 0;
  std::optional<std::uint64_t> cutFrom_;  // a cut for the render side to make

  // Touched only by Render.
  FmRenderer fm_;
  SquareWaveSynth speaker_;
  std::vector<PendingWrite> takenWrites_;
  std::vector<PendingNote> takenNotes_;
  std::vector<float> mix_;
  std::atomic<float> musicGain_{1.0f};
  std::atomic<float> effectsGain_{1.0f};
};

}  // namespace dos
