#pragma once
// Starting one of the game's programs and waiting for it, as DOS would: the same folder, the
// same terminal; what it reports on stderr is kept for the launcher to show.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/saved_data_port.h"

namespace zv::launcher {

struct ChildResult {
  bool started = false;
  int exitStatus = 0;       // 128 + the signal when it was killed
  std::string report;       // what it wrote on stderr, or why it could not be started
  std::string windowState;  // how it left its window (ZORB_WINDOW), when it had one
  bool wentBack = false;    // not started: the player went back (Esc) rather than make room for it
  bool ok() const { return started && exitStatus == 0; }
};

// The program `name` of the game folder `dir`, or the one beside this launcher.
std::filesystem::path FindProgram(const std::filesystem::path& dir, const std::string& name);

// The changes a ChildSetup makes to a child's environment: NAME set to VALUE, or NAME removed.
std::string SetVariable(const char* name, const std::string& value);
std::string RemoveVariable(const char* name);

// What a child gets besides its arguments.
struct ChildSetup {
  // Changes to the environment it inherits: "NAME=VALUE" sets NAME, a bare "NAME" removes it
  // (SetVariable, RemoveVariable), in order: a later change of a name wins.
  std::vector<std::string> environment;
  // No terminal for it: its input and output are /dev/null (a checker run behind the menus).
  bool detached = false;
  // The game folder it runs in, when not the launcher's own (dos::M().folder).
  std::filesystem::path dir;
  // The launcher's window, lent to it (window_loan.h): called with the launcher's end of
  // their socket (the child's end is ZORB_WINDOW_FD) while it runs; returns once it has
  // closed its end.
  std::function<void(int channel)> lendDisplay;
};

// Runs it in `dir` with `args` and waits for it to end.
ChildResult RunProgram(const std::filesystem::path& dir, const std::string& name, const std::vector<std::string>& args,
                       const ChildSetup& setup = {});

// A program started without waiting for it: a check behind the menus. One still running when
// this goes is stopped.
class RunningProgram {
 public:
  virtual ~RunningProgram() = default;
  // How it ended, once it has; none while it runs. Never waits.
  virtual std::optional<ChildResult> Poll() = 0;
  // Ends it now, if it still runs (nothing waits for it any more).
  virtual void Stop() = 0;
};

// Starts it in `dir` with `args`, detached: no terminal, a process group of its own (the
// terminal's Ctrl+C is the launcher's), and it ends with the launcher, however that ends.
std::unique_ptr<RunningProgram> StartProgram(const std::filesystem::path& dir, const std::string& name,
                                             const std::vector<std::string>& args, const ChildSetup& setup = {});

// How the launcher starts the game's other programs and what its platform offers around them.
// On the desktop each program is a child process in the game folder; a web page, which has no
// processes, runs the same runner in its own process on a fresh machine instead.
class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Runs `name` in the game folder (setup.dir, or dos::M().folder) with `args` and waits for it
  // to end.
  virtual ChildResult Run(const std::string& name, const std::vector<std::string>& args, const ChildSetup& setup) = 0;
  // Starts `name` behind the menus, with no terminal (setup.detached), and comes back at once.
  // Where there are no processes (the page) it runs to its end here and comes back ended.
  virtual std::unique_ptr<RunningProgram> Start(const std::string& name, const std::vector<std::string>& args,
                                                const ChildSetup& setup);
  // The game sits on a drive it can be uninstalled from (the remover); false where its files
  // live in a store that can only be cleared, which ClearSavedData does.
  virtual bool Uninstallable() const { return true; }
  virtual void ClearSavedData() {}
  // Options offers a choice of display (terminal or window).
  virtual bool ChoosesDisplay() const { return true; }
  // Whether the program `name` can be run (zorbsim may be missing from a game folder).
  virtual bool Has(const std::string& name) const = 0;
  // A demo's link ("#watch=DATA") handed to the player to send on (the page copies it, with
  // its own address before it); false where that cannot be done.
  virtual bool CopyLink(const std::string& /*fragment*/) { return false; }
  virtual bool CopiesLinks() const { return false; }
  // Where Options exports the saved data to and imports it from.
  virtual SavedDataPort& SavedData() { return DesktopSavedData(); }
  // Which build of it would run, as a text that changes when it is replaced ("" when there is
  // none): what a check's verdict is kept against.
  virtual std::string Identity(const std::string& name) const = 0;
};

// The desktop's: each program a child process (RunProgram).
class ChildProcessRunner : public ProgramRunner {
 public:
  ChildProcessRunner();  // removes what a killed launcher's children left in TMPDIR
  ChildResult Run(const std::string& name, const std::vector<std::string>& args, const ChildSetup& setup) override;
  std::unique_ptr<RunningProgram> Start(const std::string& name, const std::vector<std::string>& args,
                                        const ChildSetup& setup) override;
  bool Has(const std::string& name) const override;
  // The game's version, and the program file's size and time.
  std::string Identity(const std::string& name) const override;
};

// The launcher's runner; outside RunLauncher the programs are child processes.
ProgramRunner& Programs();

}  // namespace zv::launcher
