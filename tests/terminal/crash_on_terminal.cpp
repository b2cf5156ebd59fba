// A program that crashes while it holds the terminal, as a runner could: the terminal display
// of the runners on its standard streams, a screen shown, and at the first key the crash its
// argument names ("segv" and "abort" made as a fault makes them, the others raised); with a
// second argument "drawing", while it draws as the level editor does (the mouse reported).
#include <sys/mman.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/keyboard/drawing_keys.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/screen/text_screen.h"
#include "platform/terminal/terminal_display.h"

namespace {

void Crash(std::string_view how) {
  if (how == "segv") {
    // A write to a page that allows none: a true memory fault, not undefined behaviour the
    // compiler may drop.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) *static_cast<volatile int*>(page) = 1;
  }
  if (how == "abort") std::abort();
  if (how == "bus") std::raise(SIGBUS);
  if (how == "fpe") std::raise(SIGFPE);
  if (how == "ill") std::raise(SIGILL);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  std::optional<dos::DrawingKeys> drawing;
  if (argc == 3 && std::string_view(argv[2]) == "drawing") drawing.emplace();
  dos::TextScreen screen;
  screen.Print("Playing until a key");
  dos::TerminalDisplay display;
  display.Present(screen);
  dos::KeyBuffer keys;
  while (keys.Empty()) {
    display.WaitForInput(std::chrono::seconds(1));
    display.Pump(keys);
  }
  Crash(argv[1]);
  return 0;
}
