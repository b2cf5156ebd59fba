#include "startup/dos_utility_main.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/dos/drive.h"
#include "platform/dos/drive_c.h"
#include "platform/dos/interpreter.h"
#include "platform/environment/variables.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/machine.h"
#include "platform/silent_sound.h"
#include "startup/fault_exit.h"
#include "startup/program_main.h"

namespace zv {

int DosUtilityMain(const char* programName, int argc, char** argv, void (*run)(dos::Machine&, dos::Shell&)) {
  // The keys of play the player bound are for the runners: the utilities take keys as typed.
  ::unsetenv(dos::kKeysVariable);
  ::unsetenv(dos::kSpeedVariable);  // and so is the game speed: a utility's messages keep their time
  return ExitOnFault(programName, [&] {
    dos::DriveCSearch search = dos::FindDriveC();
    if (!search.found()) {
      std::fprintf(stderr, "%s: %s\n", programName, search.refusal.c_str());
      return dos::kCannotStartStatus;
    }
    std::unique_ptr<dos::Drive> drive;
    try {
      drive = std::make_unique<dos::Drive>(search.root, std::filesystem::current_path());
    } catch (const std::filesystem::filesystem_error& error) {
      std::fprintf(stderr, "%s: drive C: (%s) cannot be used: %s\n", programName, search.root.string().c_str(),
                   error.code().message().c_str());
      return dos::kCannotStartStatus;
    }
    // The utilities never sound: no sound device (SDL's audio, the sound server) is opened for them.
    const auto open = [] { return ProgramParts{dos::OpenDisplay(), std::make_unique<dos::SilentSound>()}; };
    return ProgramMain(programName, argc, argv, open, [&](std::string_view /*the utilities read no arguments*/) {
      dos::CommandInterpreter shell(dos::M(), *drive);
      run(dos::M(), shell);
      return 0;
    });
  });
}

}  // namespace zv
