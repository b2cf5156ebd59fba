/*
 * Sets up the shared machine afresh with a virtual host and sound, types the answers into its key
 * buffer in advance, and lets one interpreter run the lines in turn. The run ends after the last
 * line or where a command finds no key left. Either way the screen is then copied into the result.
 */
#include "tests/dosutils/run_on_drive.h"

#include "platform/dos/drive.h"
#include "platform/dos/interpreter.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/machine.h"
#include "platform/screen/screen_dump.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"

namespace zv::test {

DriveRun RunOnDrive(const std::filesystem::path& drive, const std::string& current, const std::vector<std::string>& lines,
                    std::string_view typed) {
  dos::VirtualHost host;
  std::unique_ptr<dos::SoundParts> sound = dos::OpenVirtualSound(host, std::nullopt);
  dos::Machine& machine = dos::M();
  // The machine outlives this call, so text from an earlier run would otherwise show up in this
  // result.
  machine.screen = dos::TextScreen{};
  // One place more than there are keys: "y\r" gets 3, and an empty `typed` still gets 1.
  machine.keys = dos::KeyBuffer(typed.size() + 1, typed.size() + 1);
  dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker());
  for (char c : typed) machine.keys.Push(std::string(1, c));
  DriveRun run;
  dos::Drive folder(drive, drive / current);
  dos::CommandInterpreter shell(machine, folder);
  try {
    for (const std::string& line : lines) shell.Run(line);
  } catch (const dos::RunStopped&) {
    run.ranOutOfKeys = true;  // the virtual keyboard has no more keys to give
  }
  for (int row = 1; row <= dos::kScreenRows; ++row) {
    std::string text = dos::RowText(machine.screen, row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    run.screen.push_back(std::move(text));
  }
  while (!run.screen.empty() && run.screen.back().empty()) run.screen.pop_back();
  return run;
}

}  // namespace zv::test
