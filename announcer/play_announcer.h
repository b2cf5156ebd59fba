#pragma once
// What a player who cannot see the screen hears of play, when speech is on (ZORB_SPEECH): the
// world's start, a heart lost or gained, a diamond taken and how many are left, the bombs left
// after a throw or a supply, the clock at 30, 20 and 10 seconds, the pause dialog and its
// choices, the level's end and the bonus tally. Everything is read from what the game shows
// (the status line, the playfield's diamonds, the dialog's and the tally's boxes) and logs (the
// timer's ticks, the level's end), at the end of each frame and at each wait; nothing of the
// engine is asked or touched, so play is the same with speech as without.
#include <string>

#include "platform/machine.h"
#include "platform/screen/presenter.h"
#include "platform/speech/announcer.h"

namespace zv {

class PlayAnnouncer : public dos::Observer, public dos::Presenter {
 public:
  // Shows each screen on `shown` after looking at it; the machine's events go on to `also`.
  PlayAnnouncer(dos::Announcer& announcer, dos::Presenter& shown, dos::Observer* also);

  // The machine's events go on to `also` from now on (a recording's, once it has begun).
  void PassOnTo(dos::Observer* also) { also_ = also; }

  void Present(const dos::TextScreen& screen) override;

  void FrameDue(long frame) override;
  void FrameStarted(long frame) override;
  void FrameEnded(long frame) override;
  void Event(long frame, std::string_view text) override;
  void PlayOver() override;

 private:
  void LookAtPlay(const dos::TextScreen& screen);
  void LookAtDialogs(const dos::TextScreen& screen);

  dos::Announcer& announcer_;
  dos::Presenter& shown_;
  dos::Observer* also_;
  int world_ = -1;  // as the status line last showed them; -1 before it was first seen
  int hearts_ = -1;
  int bombs_ = -1;
  int score_ = -1;
  int diamonds_ = -1;  // on the playfield
  int pauseChoice_ = -1;  // the dialog's chosen button while it is open: 0 No, 1 Yes
  bool tallyShown_ = false;
};

}  // namespace zv
