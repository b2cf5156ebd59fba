#pragma once
// Tests run the engine on the virtual machine: virtual time, a recording FM card, a speaker
// that keeps its notes; the game state reset for each test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/state.h"
#include "platform/machine.h"
#include "platform/screen/screen_dump.h"
#include "platform/sound_parts.h"
#include "platform/virtual/recording_fm_chip.h"
#include "platform/virtual/virtual_host.h"

namespace zv::test {

// Attaches a fresh virtual machine and resets `game` and `variant`; detaches afterwards.
class VirtualMachineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  dos::Machine& machine() { return dos::M(); }
  dos::TextScreen& screen() { return dos::M().screen; }
  // The screen cell at (row, col) as its Unicode character and attribute byte.
  std::string GlyphAt(int row, int col);
  std::uint8_t AttrAt(int row, int col) { return screen().At(row, col).attr; }
  // Fills rows 2-22 of the grid from map lines (the first line is row 2), "0" elsewhere.
  void LoadMap(const std::vector<std::string>& rows);
  // The log the engine wrote so far, one "FRAME EVENT" a line.
  const std::string& log() const { return log_.text; }

  struct LogObserver : dos::Observer {
    void Event(long frame, std::string_view event) override {
      text += std::to_string(frame) + " " + std::string(event) + "\n";
    }
    std::string text;
  };

  dos::VirtualHost host{1};
  std::unique_ptr<dos::SoundParts> sound;
  LogObserver log_;
  // Emplace it again to attach other parts; TearDown detaches.
  std::optional<dos::AttachedMachine> attached;
};

}  // namespace zv::test
