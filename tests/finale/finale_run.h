#pragma once
// Whole runs of finale on the virtual machine, as the launcher starts it: the finale fixture
// folder, the simulator, and a filtered view of its event log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/state.h"
#include "platform/machine.h"
#include "platform/screen/cp437.h"
#include "platform/screen/text_screen.h"
#include "simulator/simulator.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {

inline constexpr char kOpening[] =
    "0 tune O1 MF ML L03 C+EDF C+EDF L08 CEDF\n"
    "0 tune O2 MF ML L09 C+EDF L24 CEDF\n"
    "0 tune O3 MF ML L15 C+ED\n"
    "0 tune O3 MF ML L03 F\n"
    "0 music 1\n";

// Only the lines of the log that carry one of these words.
inline std::string LogLines(const std::string& log, std::initializer_list<std::string_view> words) {
  std::istringstream lines(log);
  std::string line, out;
  while (std::getline(lines, line)) {
    for (std::string_view word : words) {
      if (line.find(word) != std::string::npos) {
        out += line + "\n";
        break;
      }
    }
  }
  return out;
}

// An attribute byte as the screen dump writes it.
inline std::string AttrHex(std::uint8_t attr) {
  static constexpr char kHex[] = "0123456789abcdef";
  return {kHex[attr >> 4], kHex[attr & 15]};
}

class FinaleRunTest : public ::testing::Test {
 protected:
  void SetUp() override { folder.CopyFixture("finale"); }

  SimResult Run(std::map<long, std::vector<std::string>> keys = {}, long maxFrames = -1) {
    SimOptions options;
    options.finale = true;
    options.dir = folder.path();
    options.keys = std::move(keys);
    options.maxFrames = maxFrames;
    return Simulate(options);
  }

  // The cell as the screen shows it when the run stopped.
  static std::string GlyphAt(int row, int col) {
    std::string out;
    dos::AppendUtf8(out, dos::Cp437ToUnicode(dos::M().screen.At(row, col).ch));
    return out;
  }
  static std::uint8_t AttrAt(int row, int col) { return dos::M().screen.At(row, col).attr; }

  GameFolderFixture folder;
};

}  // namespace zv::test
