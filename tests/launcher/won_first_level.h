#pragma once
// A demo of the first level won in 250 frames, for the launcher's tests of what follows a level.
#include <string>

#include "demo/demo_file.h"

namespace zv::test {

// `handOff` is the TEMP.DAT the runner left: by default 1500 points at the level's end.
inline Demo WonFirstLevel(const std::string& handOff = " 3 \r\n 2 \r\n 1500 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") {
  Demo demo;
  demo.recorded = "2026-12-18 22:31:40";
  demo.switchText = "/ZVR";
  demo.files = {{"TEMP.DAT", " 3 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n"}};
  demo.log = "0 music 1\n250 end won\n";
  demo.endScreen = "end\n--\n07\n";
  demo.handOff = handOff;
  return demo;
}

}  // namespace zv::test
