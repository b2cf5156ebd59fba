#pragma once
// A run as an asciinema v2 cast: an 80x25 terminal, and at each wait the cells that changed
// since the last one, as UTF-8 text in 24-bit colour from the VGA palette, stamped with the
// machine's time. Any terminal or web page that plays casts shows the game as it ran.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host.h"
#include "platform/screen/presenter.h"
#include "platform/screen/text_screen.h"

namespace zv {

class CastWriter : public dos::Presenter {
 public:
  // Throws std::runtime_error when the file cannot be written.
  CastWriter(const std::filesystem::path& file, dos::Host& clock);
  void Present(const dos::TextScreen& screen) override;
  // The runner's last screen (it clears the screen as it ends): the one before it stays for
  // kEndScreenHeldSeconds first, so a cast ends on the end screen, not on a blank.
  void PresentLast(const dos::TextScreen& screen);

  static constexpr double kEndScreenHeldSeconds = 2.0;

 private:
  void PresentAt(const dos::TextScreen& screen, dos::Cycles at);

  std::ofstream out_;
  std::filesystem::path file_;
  dos::Host& clock_;
  std::array<dos::ScreenCell, dos::kScreenRows * dos::kScreenCols> shown_{};
  bool first_ = true;
  dos::Cycles lastShown_ = 0;  // the machine time of the last event written
};

// The bytes a terminal needs to go from `shown` to `screen` (all of it when `everything`).
std::string CastFrame(const std::array<dos::ScreenCell, dos::kScreenRows * dos::kScreenCols>& shown,
                      const dos::TextScreen& screen, bool everything);

}  // namespace zv
