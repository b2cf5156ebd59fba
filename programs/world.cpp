// world: plays one attempt at one level.
#include "engine/runner/main_sequence.h"
#include "platform/window/display_choice.h"
#include "programs/desktop_steering.h"
#include "programs/program_main.h"

int main(int argc, char** argv) {
  dos::PlayInWindows();  // the window pauses play when it loses the keyboard
  return zv::ProgramMain("world", argc, argv, zv::RunWorld, zv::SteeredOnTheDesktop(zv::RunWorld));
}
