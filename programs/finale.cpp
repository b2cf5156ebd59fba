// finale: plays the last world, against its boss.
#include "finale/finale.h"
#include "platform/window/display_choice.h"
#include "startup/program_main.h"
#include "steering/desktop_steering.h"

int main(int argc, char** argv) {
  dos::PlayInWindows();  // the window pauses play when it loses the keyboard
  return zv::ProgramMain("finale", argc, argv, zv::RunFinale, zv::SteeredOnTheDesktop(zv::RunFinale));
}
