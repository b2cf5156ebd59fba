/*
 * Gathers a run into a Demo as it is told of events, keys, files and jumps, and gives the result
 * out through Finish. Log lines and keys are appended as the calls come, so the calls must follow
 * the order of play. The LayOutDemo functions go the other way and write a demo's files out into a
 * folder.
 */
#include "demo/demo_recorder.h"

#include <chrono>
#include <ctime>

#include "platform/screen/screen_dump.h"

namespace zv {
namespace {

constexpr std::string_view kHandOffFile = "TEMP.DAT";

}  // namespace

DemoRecorder::DemoRecorder(std::string program, std::uint32_t seed, std::string switchText) {
  demo_.program = std::move(program);
  demo_.seed = seed;
  demo_.switchText = std::move(switchText);
  demo_.recorded = UtcText(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// Carries on from a demo that already holds part of a run: new events and keys land behind the old
// ones, and only the time of recording is renewed.
DemoRecorder::DemoRecorder(Demo sofar) : demo_(std::move(sofar)) {
  demo_.recorded = UtcText(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

void DemoRecorder::Event(long frame, std::string_view text) {
  // Summarize reads this form back: frame 1200 with the text "end won" becomes the line "1200 end
  // won".
  demo_.log += std::to_string(frame) + " " + std::string(text) + "\n";
}

void DemoRecorder::PlayOver() {
  demo_.endScreen = EndScreenDump(dos::M().screen);
  playOver_ = true;
}

void DemoRecorder::Read(std::string_view name, std::string_view bytes) {
  // The first reading is the one a replay must find; the runner reads each file once.
  if (!FindFile(demo_, name)) demo_.files.push_back({std::string(name), std::string(bytes)});
}

void DemoRecorder::Wrote(std::string_view name, std::string_view bytes) {
  // A later writing replaces an earlier one, so the last contents are kept; files of other names
  // are ignored.
  if (name == kHandOffFile) demo_.handOff = std::string(bytes);
}

void DemoRecorder::KeysTaken(dos::Cycles at, const std::vector<dos::KeyStroke>& strokes) {
  demo_.keys.timed.push_back({at, strokes});
}

void DemoRecorder::WentBack(dos::Cycles at, long frame, long played) {
  demo_.practice = true;
  // The count of timed entries marks the place of the going back among the keys: with three
  // entries recorded so far it is 3.
  demo_.keys.backs.push_back({demo_.keys.timed.size(), at, frame, played});
}

void DemoRecorder::Jumped(dos::Cycles from, dos::Cycles to) { demo_.keys.jumps.push_back({from, to}); }

Demo DemoRecorder::Finish(const dos::TextScreen& screen) {
  // A screen kept by PlayOver stands; the one passed in serves only a run whose play was never
  // reported over.
  if (!playOver_) demo_.endScreen = EndScreenDump(screen);
  return demo_;
}

void LayOutDemo(const Demo& demo, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) throw DemoError(dir.string() + ": the game folder cannot be made: " + ec.message());
  dos::GameFolder folder(dir);
  for (const DemoFile& file : demo.files) {
    try {
      folder.Write(file.name, file.bytes);
    } catch (const dos::FileError& error) {
      throw DemoError((dir / error.what()).string());  // "DIR/NAME: fault"
    }
  }
}

// Takes the folder as given and creates none. The first fault ends the work, and files written
// before it stay in place.
void LayOutDemo(const Demo& demo, const dos::GameFolder& folder) {
  for (const DemoFile& file : demo.files) {
    try {
      folder.Write(file.name, file.bytes);
    } catch (const dos::FileError& error) {
      throw DemoError(error.what());  // "NAME: fault"
    }
  }
}

std::string EndScreenDump(const dos::TextScreen& screen) { return dos::ScreenDump(screen); }

}  // namespace zv
