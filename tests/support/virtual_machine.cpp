/*
 * Attaches a fresh virtual machine for each test, with the screen, game and variant set back to
 * their defaults.
 */
#include "tests/support/virtual_machine.h"

#include "engine/variant.h"
#include "platform/screen/cp437.h"
#include "platform/virtual/virtual_sound.h"

namespace zv::test {

void VirtualMachineTest::SetUp() {
  sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::M().screen = dos::TextScreen{};
  attached.emplace(dos::M(), host, sound->fm(), sound->speaker(), &log_);
  game = State{};
  variant = RunnerVariant{};
}

// Detaches while host, sound and log_, which the attachment was given, still exist.
void VirtualMachineTest::TearDown() { attached.reset(); }

std::string VirtualMachineTest::GlyphAt(int row, int col) {
  std::string out;
  dos::AppendUtf8(out, dos::Cp437ToUnicode(screen().At(row, col).ch));
  return out;
}

void VirtualMachineTest::LoadMap(const std::vector<std::string>& rows) {
  game.grid.Clear();
  for (int row = 2; row <= 22; ++row) {
    for (int col = 1; col <= 78; ++col) game.grid.Set(col, row, CellCode("0"));
  }
  for (std::size_t i = 0; i < rows.size() && i < 21; ++i) {
    // Converted first, so that one byte is one column.
    std::string line = dos::Utf8ToCp437(rows[i]);
    for (std::size_t c = 0; c < line.size() && c < 78; ++c) {
      game.grid.Set(static_cast<int>(c) + 1, static_cast<int>(i) + 2, CellCode(std::string_view(&line[c], 1)));
    }
  }
}

}  // namespace zv::test
