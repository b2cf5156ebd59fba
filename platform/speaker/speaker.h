#pragma once
// The PC speaker driven by PLAY music strings: background strings are queued, foreground
// strings are played to their end. The queue raises an event when its last note is taken up.
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/pc_clock.h"
#include "platform/files/data_error.h"

namespace dos {

// A music string that breaks the rules of the language.
struct MusicError : DataError {
  using DataError::DataError;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Plays one music string at machine time `now` (throws MusicError). Returns the moment the
  // caller may go on: `now` for a background string, the end of its last note for a foreground
  // one (after whatever was still queued before it).
  virtual Cycles Play(std::string_view music, Cycles now) = 0;
  // Checks a string against the rules without playing it (throws MusicError).
  virtual void Check(std::string_view music) const = 0;
  // When the queue's last note is taken up, if that event has not been raised yet.
  virtual std::optional<Cycles> NextQueueEvent() const = 0;
  // The event above has been raised.
  virtual void QueueEventRaised() = 0;
};

}  // namespace dos
