#include "announcer/play_announcer.h"

#include <charconv>
#include <string>

namespace zv {
namespace {

using dos::Topic;

// Where the game puts what is read here (the status line's layout, the pause dialog's box
// and the tally's): screen rows and columns from 1.
constexpr int kStatusRow = 1;
constexpr int kFirstHeartCol = 3;
constexpr int kScoreCol = 20;     // "Score:"
constexpr int kBombsCol = 38;     // after "ó x"
constexpr int kWorldCol = 55;     // "World:"
constexpr int kTimeCol = 70;      // "Time:"
constexpr int kFirstPlayRow = 2;
constexpr int kLastPlayRow = 22;
constexpr int kLastPlayCol = 78;
constexpr std::uint8_t kHeart = 0x03;
constexpr std::uint8_t kDiamond = 0x04;
constexpr int kPausedRow = 10;  // "Paused" at columns 35 to 40
constexpr int kQuitRow = 12;    // "Wanna Quit?" from column 32
constexpr int kChoiceRow = 14;  // "No" at column 33, "Yes" at column 40
constexpr int kNoCol = 33;
constexpr int kYesCol = 40;
constexpr int kBonusesRow = 10;  // "***Bonuses***" from column 34
constexpr int kTallyScoreRow = 12;  // "Score:" at column 35
constexpr std::uint8_t kBlinkBit = 0x80;
constexpr int kTimeCalls[] = {30, 20, 10};

std::string TextAt(const dos::TextScreen& screen, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length && c <= dos::kScreenCols; ++c) text += static_cast<char>(screen.At(row, c).ch);
  return text;
}

// The number the game wrote from `col` on (a sign place, the digits): -1 when there is none.
int NumberAt(const dos::TextScreen& screen, int row, int col) {
  std::string text = TextAt(screen, row, col, 8);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return -1;
  int value = -1;
  const auto [end, error] = std::from_chars(text.data() + first, text.data() + text.size(), value);
  return error == std::errc{} ? value : -1;
}

int Foreground(const dos::ScreenCell& cell) { return cell.attr & 0x0F; }

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

PlayAnnouncer::PlayAnnouncer(dos::Announcer& announcer, dos::Presenter& shown, dos::Observer* also)
    : announcer_(announcer), shown_(shown), also_(also) {}

void PlayAnnouncer::Present(const dos::TextScreen& screen) {
  LookAtDialogs(screen);
  shown_.Present(screen);
}

void PlayAnnouncer::FrameDue(long frame) {
  if (also_) also_->FrameDue(frame);
}

void PlayAnnouncer::FrameStarted(long frame) {
  if (also_) also_->FrameStarted(frame);
}

void PlayAnnouncer::FrameEnded(long frame) {
  if (also_) also_->FrameEnded(frame);
  LookAtPlay(dos::M().screen);
}

void PlayAnnouncer::Event(long frame, std::string_view text) {
  if (also_) also_->Event(frame, text);
  if (text.starts_with("tick ")) {
    int left = 0;
    std::from_chars(text.data() + 5, text.data() + text.size(), left);
    for (int call : kTimeCalls) {
      if (left == call) announcer_.Announce(Topic::kTime, std::to_string(left) + " seconds left");
    }
  } else if (text == "end won" || text == "end lost") {
    const std::string world = world_ >= 0 ? "World " + std::to_string(world_) : "The level";
    announcer_.Announce(Topic::kLevelEnd, world + (text == "end won" ? " cleared" : " lost"));
  }
}

void PlayAnnouncer::PlayOver() {
  if (also_) also_->PlayOver();
  const dos::TextScreen& screen = dos::M().screen;
  if (!tallyShown_) return;
  const int total = NumberAt(screen, kTallyScoreRow, 41);
  if (total < 0) return;
  std::string words = "Score " + std::to_string(total);
  if (score_ >= 0 && total >= score_) words = "Bonus " + Count(total - score_, "point", "points") + ", score " + std::to_string(total);
  announcer_.Announce(Topic::kTally, words);
}

// The status line and the playfield as a frame has left them.
void PlayAnnouncer::LookAtPlay(const dos::TextScreen& screen) {
  // Only a whole status line counts: an explosion's redraw or a dialog's shade leaves none.
  if (TextAt(screen, kStatusRow, kScoreCol, 6) != "Score:" || TextAt(screen, kStatusRow, kWorldCol, 6) != "World:" ||
      TextAt(screen, kStatusRow, kTimeCol, 5) != "Time:") {
    return;
  }
  int hearts = 0;
  for (int col = kFirstHeartCol; screen.At(kStatusRow, col).ch == kHeart; ++col) {
    if (Foreground(screen.At(kStatusRow, col)) == dos::kRed) ++hearts;
  }
  const int bombs = NumberAt(screen, kStatusRow, kBombsCol);
  const int world = NumberAt(screen, kStatusRow, kWorldCol + 6);
  score_ = NumberAt(screen, kStatusRow, kScoreCol + 6);
  int diamonds = 0;
  for (int row = kFirstPlayRow; row <= kLastPlayRow; ++row) {
    for (int col = 1; col <= kLastPlayCol; ++col) {
      const dos::ScreenCell& cell = screen.At(row, col);
      if (cell.ch == kDiamond && Foreground(cell) == dos::kLightRed) ++diamonds;
    }
  }
  if (world_ < 0) {
    announcer_.Announce(Topic::kWorld, "World " + std::to_string(world));
  } else {
    if (hearts < hearts_ && hearts > 0) announcer_.Announce(Topic::kHearts, "Heart lost, " + std::to_string(hearts) + " left");
    if (hearts > hearts_) announcer_.Announce(Topic::kHearts, "Heart gained, " + Count(hearts, "heart", "hearts"));
    if (bombs != bombs_ && bombs >= 0) announcer_.Announce(Topic::kBombs, bombs == 0 ? "No bombs left" : Count(bombs, "bomb", "bombs"));
    if (diamonds < diamonds_) {
      announcer_.Announce(Topic::kDiamonds, diamonds == 0 ? "Diamond taken, none left" : "Diamond taken, " + std::to_string(diamonds) + " left");
    }
  }
  world_ = world;
  hearts_ = hearts;
  bombs_ = bombs;
  diamonds_ = diamonds;
}

// The pause dialog and the tally, at every wait: they stand on the screen between frames.
void PlayAnnouncer::LookAtDialogs(const dos::TextScreen& screen) {
  const bool paused = TextAt(screen, kPausedRow, 35, 6) == "Paused" && TextAt(screen, kQuitRow, 32, 11) == "Wanna Quit?";
  if (paused) {
    const bool no = TextAt(screen, kChoiceRow, kNoCol, 2) == "No" && (screen.At(kChoiceRow, kNoCol).attr & kBlinkBit) != 0;
    const bool yes = TextAt(screen, kChoiceRow, kYesCol, 3) == "Yes" && (screen.At(kChoiceRow, kYesCol).attr & kBlinkBit) != 0;
    const int choice = no ? 0 : yes ? 1 : -1;  // the choices come with the dialog's first poll
    if (choice >= 0 && choice != pauseChoice_) {
      const std::string button = choice == 0 ? "No, 1 of 2" : "Yes, 2 of 2";
      if (pauseChoice_ < 0) {
        announcer_.Announce(Topic::kPause, "Paused. Wanna quit? " + button);
      } else {
        announcer_.Announce(Topic::kChoice, button);
      }
      pauseChoice_ = choice;
    }
  } else if (pauseChoice_ >= 0) {
    if (pauseChoice_ == 0) announcer_.Announce(Topic::kPause, "Play on");
    pauseChoice_ = -1;
  }
  if (!tallyShown_ && TextAt(screen, kBonusesRow, 34, 13) == "***Bonuses***") {
    tallyShown_ = true;
    announcer_.Announce(Topic::kTally, "Bonus tally");
  }
}

}  // namespace zv
