// world: plays one attempt at one level.
#include "engine/runner/main_sequence.h"
#include "platform/window/display_choice.h"
#include "startup/program_main.h"
#include "steering/desktop_steering.h"

int main(int argc, char** argv) {
  dos::PlayInWindows();  // the window pauses play when it loses the keyboard
  return zv::ProgramMain("world", argc, argv, zv::RunWorld, zv::SteeredOnTheDesktop(zv::RunWorld));
}
