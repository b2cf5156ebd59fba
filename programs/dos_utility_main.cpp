#include "programs/dos_utility_main.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/dos/drive.h"
#include "platform/dos/drive_c.h"
#include "platform/dos/interpreter.h"
#include "platform/keyboard/key_bindings.h"
#include "platform/machine.h"
#include "programs/program_main.h"

namespace zv {
namespace {

// ProgramMain takes a plain function, so the utility and its drive wait here.
std::unique_ptr<dos::Drive> utilityDrive;
void (*utilityRun)(dos::Machine&, dos::Shell&) = nullptr;

int RunUtility(std::string_view /*commandLine: the utilities read no arguments*/) {
  dos::CommandInterpreter shell(dos::M(), *utilityDrive);
  utilityRun(dos::M(), shell);
  return 0;
}

}  // namespace

int DosUtilityMain(const char* programName, int argc, char** argv, void (*run)(dos::Machine&, dos::Shell&)) {
  // The keys of play the player bound are for the runners: the utilities take keys as typed.
  ::unsetenv(dos::kKeysVariable);
  dos::DriveCSearch search = dos::FindDriveC();
  if (!search.found()) {
    std::fprintf(stderr, "%s: %s\n", programName, search.refusal.c_str());
    return 2;
  }
  try {
    utilityDrive = std::make_unique<dos::Drive>(search.root, std::filesystem::current_path());
  } catch (const std::filesystem::filesystem_error& error) {
    std::fprintf(stderr, "%s: drive C: (%s) cannot be used: %s\n", programName, search.root.string().c_str(),
                 error.code().message().c_str());
    return 2;
  }
  utilityRun = run;
  return ProgramMain(programName, argc, argv, RunUtility);
}

}  // namespace zv
