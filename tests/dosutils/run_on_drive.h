#pragma once
// Command lines run by the interpreter on a drive folder, on a virtual machine of their own:
// for tests and fuzzing that want the interpreter without a test fixture. The machine must not
// be attached already.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zv::test {

struct DriveRun {
  std::vector<std::string> screen;  // the screen's rows, blanks at the end taken off
  bool ranOutOfKeys = false;        // a command waited for a key that `typed` did not hold
};

// Runs `lines` one after another on the drive folder `drive`, the current directory starting
// at `current` (a host folder below it, "" the root). `typed` is what answers read, one key a
// character ("\r" is Enter). A FileError or filesystem_error reaches the caller.
DriveRun RunOnDrive(const std::filesystem::path& drive, const std::string& current, const std::vector<std::string>& lines,
                    std::string_view typed);

}  // namespace zv::test
