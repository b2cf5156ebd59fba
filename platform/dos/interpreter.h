#pragma once
// The command interpreter of drive C:, our own and in-process (never a host shell): MD, CD,
// COPY, ATTRIB, DEL, RD, ECHO and batch files, with DOS's messages on the machine's screen.
// One interpreter lasts for the whole program, so a CD made by one command line holds for the
// next, as the current directory of a DOS drive does.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/drive.h"
#include "platform/dos/shell.h"

namespace dos {

class Machine;

class CommandInterpreter : public Shell {
 public:
  CommandInterpreter(Machine& machine, Drive& drive) : machine_(machine), drive_(drive) {}

  void Run(std::string_view commandLine) override;
  void WriteFile(std::string_view dosPath, std::string_view bytes) override;
  void BeginShowing(std::string_view pattern) override;
  void EndShowing() override;
  void HideWhatWasLeftShown() override;

  Drive& drive() { return drive_; }

 private:
  Machine& machine_;
  Drive& drive_;
  Drive::Folder showing_;  // where the note of BeginShowing is
};

}  // namespace dos
