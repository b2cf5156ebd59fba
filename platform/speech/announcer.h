#pragma once
// Announcements: short texts said by a voice (speech-dispatcher, a file or terminal of the
// player's, the page's live region) one after another. They never pile up: a newer
// announcement of the same topic takes the place of one that has not been said yet, so a
// player who runs down a menu hears where the choice is now, not every line it passed.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace dos {

// What an announcement is about.
enum class Topic {
  kScreen,    // a menu, a message or a question appearing
  kChoice,    // the choice in a menu or a dialog moving
  kWorld,     // a world starting
  kHearts,
  kDiamonds,
  kBombs,
  kTime,
  kPause,     // the pause dialog
  kLevelEnd,
  kTally,
};

// Where the words go.
class Voice {
 public:
  virtual ~Voice() = default;
  // Starts saying `text` and returns; `said` is called once it has been said (or could not
  // be), on any thread, also from within Say.
  virtual void Say(const std::string& text, std::function<void()> said) = 0;
};

class Announcer {
 public:
  explicit Announcer(std::unique_ptr<Voice> voice);
  ~Announcer();
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  void Announce(Topic topic, std::string text);

 private:
  struct Waiting {
    Topic topic;
    std::string text;
  };
  void HandOn();
  void Said();

  std::mutex mutex_;
  std::deque<Waiting> waiting_;
  bool speaking_ = false;  // the voice has a text it has not finished
  bool handing_ = false;   // some thread is in HandOn's loop
  std::unique_ptr<Voice> voice_;  // last: gone first, so nothing it calls back finds us half gone
};

}  // namespace dos
