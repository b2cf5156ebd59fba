// zorb.html: the whole game in one web page. The launcher's flow runs as on the desktop; the
// programs it starts run in the page itself (in_page_runner.h). Drive C: lives in IndexedDB
// (web_storage.h). The page's script reaches the game through the zv_ functions below.
#include <emscripten.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "demo/key_script.h"
#include "engine/runner/hand_off_file.h"
#include "launcher/in_page_runner.h"
#include "launcher/launcher.h"
#include "platform/dos/drive_c.h"
#include "platform/environment/variables.h"
#include "platform/machine.h"
#include "platform/real_host.h"
#include "platform/screen/screen_dump.h"
#include "platform/silent_sound.h"
#include "platform/web/web_display.h"
#include "platform/web/web_storage.h"
#include "startup/fault_exit.h"

namespace {

constexpr const char* kFontFile = "/font/default8x16.psf";

EM_JS(void, zv_js_started, (), { if (Module.zvStarted) Module.zvStarted(); });
EM_JS(void, zv_js_ended, (), { if (Module.zvEnded) Module.zvEnded(); });
// The demo a link to the page holds (zorb.html#watch=DATA): DATA, or "".
EM_JS(char*, zv_js_watch_link, (), {
  var hash = location.hash || "";
  var data = hash.indexOf("#watch=") === 0 ? hash.substring(7) : "";
  var bytes = lengthBytesUTF8(data) + 1, at = _malloc(bytes);
  stringToUTF8(data, at, bytes);
  return at;
});

// There is one canvas: nothing to put away while a runner has it.
class PageScreen : public zv::launcher::ScreenHandover {
 public:
  void PutAway() override {}
  void TakeUp() override {}
};

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// For the page's script, while the launcher runs.
zv::web::InPageRunner* pageRunner = nullptr;
const dos::WebDisplay* pageDisplay = nullptr;

}  // namespace
// For the page's script and its tests: the screen in the screen-dump format.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_screen_dump() {
  static std::string dump;
  dump = dos::ScreenDump(dos::M().screen);
  return dump.c_str();
}

// Arms a key script for the next runner started; returns "" or why the script was refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_play_script(const char* text, unsigned seed) {
  static std::string why;
  why.clear();
  try {
    zv::web::ArmedScript script{zv::ParseKeyScript(text), seed};
    if (pageRunner != nullptr) pageRunner->Arm(std::move(script));
  } catch (const std::runtime_error& error) {
    why = error.what();
  }
  return why.c_str();
}

// The screen the last runner ended on (when play was over, as a demo keeps it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_last_run_screen() {
  return pageRunner != nullptr ? pageRunner->LastEndScreen().c_str() : "";
}

// The key a gamepad's button gives now, by its number in the standard mapping: its key-script
// name, or "" for a button that does nothing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zv_pad_key(int button) {
  static std::string name;
  name = pageDisplay != nullptr ? pageDisplay->PadKeyName(button) : "";
  return name.c_str();
}

// Whether a level is in play (frames running, no dialog open).
extern "C" EMSCRIPTEN_KEEPALIVE int zv_in_play() { return pageRunner != nullptr && pageRunner->InPlay() ? 1 : 0; }

int main() {
  return zv::ExitOnFault("zorb", [] {
    dos::WebDisplay display(dos::ConsoleFont::Parse(ReadFile(kFontFile), kFontFile));
    // TEMP.DAT hands the standing between the launcher and a runner of this page only.
    const std::filesystem::path folder = dos::OpenWebStorage({zv::kHandOffFile});
    ::setenv(dos::kDriveCVariable, dos::kDriveDir, 1);
    std::filesystem::current_path(folder);
    dos::Machine& machine = dos::M();
    machine.folder = dos::GameFolder(folder);
    dos::RealHost host(machine.screen, display, display, dos::PageTime);
    dos::SilentSound sound;  // the launcher's own machine plays no sound, as on the desktop
    machine.Attach(host, sound.fm(), sound.speaker());
    zv_js_started();
    PageScreen screen;
    zv::web::InPageRunner runner(display, host, sound);
    pageRunner = &runner;
    pageDisplay = &display;
    zv::launcher::LaunchRequest request;
    char* link = zv_js_watch_link();
    if (link[0] != '\0') request.watchLink = link;
    std::free(link);
    int status = 0;
    try {
      status = zv::launcher::RunLauncher(screen, runner, request);
    } catch (const dos::RunStopped& stop) {
      status = stop.exitStatus;
    }
    pageRunner = nullptr;
    pageDisplay = nullptr;
    display.Present(machine.screen);
    machine.Detach();
    dos::CloseWebStorage();
    zv_js_ended();
    return status;
  });
}
