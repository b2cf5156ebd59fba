// zorbsim: the runner engine headless, on the virtual machine.
//   zorbsim [--finale] [--dir DIR] [--switch TEXT] [--seed N] [--keys FILE]
//           [--max-frames N] [--snap N]... [--snap-dir DIR] [--png-dir DIR] [--log FILE] [--wav FILE]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "programs/fault_exit.h"
#include "programs/simulator.h"

namespace {

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "zorbsim: " << problem << "\n"
            << "usage: zorbsim [--finale] [--dir DIR] [--switch TEXT] [--seed N] [--keys FILE]\n"
            << "               [--max-frames N] [--snap N|end]... [--snap-dir DIR] [--png-dir DIR]\n"
            << "               [--log FILE] [--wav FILE]\n";
  std::exit(2);
}

long WholeNumber(const std::string& option, const std::string& text) {
  try {
    std::size_t used = 0;
    long value = std::stol(text, &used);
    if (used == text.size() && value >= 0) return value;
  } catch (const std::exception&) {
  }
  Usage(option + " needs a whole number, not '" + text + "'");
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  zv::SimOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(option + " needs a value");
      return argv[++i];
    };
    if (option == "--finale") {
      options.finale = true;
    } else if (option == "--dir") {
      options.dir = value();
    } else if (option == "--switch") {
      options.switchText = value();
    } else if (option == "--seed") {
      options.seed = static_cast<std::uint32_t>(WholeNumber(option, value()));
    } else if (option == "--keys") {
      std::string file = value();
      std::ifstream in(file, std::ios::binary);
      if (!in) Usage("cannot read the key script " + file);
      std::stringstream text;
      text << in.rdbuf();
      try {
        options.keys = zv::ParseKeyScript(text.str());
      } catch (const std::exception& error) {
        Usage(file + ": " + error.what());
      }
    } else if (option == "--max-frames") {
      options.maxFrames = WholeNumber(option, value());
    } else if (option == "--snap") {
      std::string frame = value();
      if (frame == "end") {
        options.snapEnd = true;
      } else {
        options.snaps.insert(WholeNumber(option, frame));
      }
    } else if (option == "--snap-dir") {
      options.snapDir = value();
    } else if (option == "--png-dir") {
      options.pngDir = value();
    } else if (option == "--log") {
      options.logFile = value();
    } else if (option == "--wav") {
      options.wavFile = value();
    } else {
      Usage("unknown option " + option);
    }
  }
  try {
    zv::SimResult result = zv::Simulate(options);
    if (!result.error.empty()) std::cerr << (options.finale ? "finale: " : "world: ") << result.error << "\n";
    return result.exitStatus;
  } catch (const std::exception& error) {
    std::cerr << "zorbsim: " << error.what() << "\n";
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) { return zv::ExitOnFault("zorbsim", [&] { return Run(argc, argv); }); }
