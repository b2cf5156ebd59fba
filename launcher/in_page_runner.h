#pragma once
// The page's launcher::ProgramRunner. Where the desktop starts `world`, `finale` or `wadutil` as
// a child process, or `zorbsim --replay` to check a record, the page runs the same code here,
// in its one process, on a fresh machine (its own clock, sound parts, screen and a fresh
// `game`); the hand-off through TEMP.DAT is the same, and so are demos (ZORB_RECORD and
// ZORB_REPLAY give a runner a LiveRun).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_file.h"
#include "launcher/child_program.h"
#include "launcher/page_saved_data.h"
#include "platform/host.h"
#include "platform/sound_parts.h"
#include "platform/speech/announcer.h"
#include "platform/web/web_display.h"

namespace zv::web {

// A key script for the next runner started ("FRAME KEY [KEY...]" lines, as zorbsim takes them)
// and its seed: the page's tests play a level through it.
struct ArmedScript {
  std::map<long, std::vector<std::string>> keys;
  std::uint32_t seed = 1;
};

class PlayWatch;
}  // namespace zv::web
namespace zv {
class LiveRun;
}
namespace zv::web {

class InPageRunner : public launcher::ProgramRunner {
 public:
  // The launcher's machine goes back to `launcherHost` and `launcherSound` after each program.
  InPageRunner(dos::WebDisplay& display, dos::Host& launcherHost, dos::SoundParts& launcherSound)
      : display_(display), launcherHost_(launcherHost), launcherSound_(launcherSound) {}

  // setup.dir, when given, is the folder it runs in (a test run's), the game folder else.
  launcher::ChildResult Run(const std::string& name, const std::vector<std::string>& args,
                            const launcher::ChildSetup& setup) override;
  bool Has(const std::string& name) const override;
  // The page's programs are the page itself: its version and the moment it was built.
  std::string Identity(const std::string& name) const override;
  bool Uninstallable() const override { return false; }
  void ClearSavedData() override;
  bool ChoosesDisplay() const override { return false; }
  // Onto the clipboard, after the page's own address.
  bool CopyLink(const std::string& fragment) override;
  bool CopiesLinks() const override { return true; }
  launcher::SavedDataPort& SavedData() override { return savedData_; }

  // The next runner plays `script` instead of the keyboard's keys; such a run is not recorded.
  void Arm(ArmedScript script) { armed_ = std::move(script); }
  // Whether a level is in play: frames running, no dialog open.
  bool InPlay() const;
  // The screen the last runner ended on (when play was over, as a demo keeps it).
  const std::string& LastEndScreen() const { return lastEndScreen_; }

 private:
  int RunOnPage(const std::string& name, const std::vector<std::string>& args, std::string& report);
  int WatchOnPage(LiveRun& live, dos::KeySource& playKeys, std::string& report);
  int PlayAidedOnPage(const std::string& name, const std::string& commandLine, LiveRun* live, dos::KeySource& playKeys,
                      std::optional<Demo> ghost, dos::Announcer* announcer, std::string& report);
  static int CheckDemo(const std::vector<std::string>& args, std::string& report);

  dos::WebDisplay& display_;
  dos::Host& launcherHost_;
  dos::SoundParts& launcherSound_;
  std::optional<ArmedScript> armed_;
  const PlayWatch* watch_ = nullptr;  // while a runner runs
  std::string lastEndScreen_;
  PageSavedData savedData_;
};

}  // namespace zv::web
