// What a player hears of play with speech on, from scripted levels of the shipped game: the
// texts in the order the voice was handed them, compared with a table. The same runs without
// the announcements log the same events and leave the same screen: play does not change.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "announcer/play_announcer.h"
#include "demo/key_script.h"
#include "engine/runner/main_sequence.h"
#include "engine/state.h"
#include "platform/keyboard/key_buffer.h"
#include "platform/keyboard/key_timeline.h"
#include "platform/machine.h"
#include "platform/screen/screen_dump.h"
#include "platform/virtual/virtual_host.h"
#include "platform/virtual/virtual_sound.h"
#include "tests/assists/spoken_voice.h"
#include "tests/support/game_folder_fixture.h"

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// The frame lines' keys, put in as the simulator puts them; the event log kept.
struct ScriptKeys : dos::Observer {
  void FrameStarted(long frame) override {
    auto keys = frames.find(frame);
    if (keys == frames.end()) return;
    for (const std::string& key : keys->second) dos::M().keys.Push(key);
  }
  void Event(long frame, std::string_view text) override { log += std::to_string(frame) + " " + std::string(text) + "\n"; }
  std::map<long, std::vector<std::string>> frames;
  std::string log;
};

struct NoPresenter : dos::Presenter {
  void Present(const dos::TextScreen&) override {}
};

struct PlayedRun {
  std::string log;
  std::string endScreen;
  int status = 0;
};

// World `world` of the shipped game played by `script` (frame lines and @CYCLE lines),
// announced when `announcer` is given.
PlayedRun PlayWorld(int world, const std::string& script, dos::Announcer* announcer) {
  GameFolderFixture folder;
  folder.CopyShippedData();
  folder.Write("TEMP.DAT", " 3 \r\n " + std::to_string(world) + " \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  KeyScript keys = ReadKeyScript(script);
  ScriptKeys typed;
  typed.frames = keys.frames;
  dos::VirtualHost host(1, dos::KeyTimeline(keys.timed, keys.jumps));
  host.stopOnEmptyPoll = false;
  NoPresenter nothing;
  std::optional<PlayAnnouncer> announcing;
  if (announcer) announcing.emplace(*announcer, nothing, &typed);
  dos::Machine& machine = dos::M();
  machine.screen = dos::TextScreen{};
  machine.keys = dos::KeyBuffer(256, 256);
  machine.folder = dos::GameFolder(folder.path());
  if (announcing) host.ShowOn(*announcing, machine.screen);
  auto sound = dos::OpenVirtualSound(host, std::nullopt);
  PlayedRun run;
  {
    dos::AttachedMachine attached(machine, host, sound->fm(), sound->speaker(),
                                  announcing ? static_cast<dos::Observer*>(&*announcing) : &typed);
    game = State{};
    run.status = RunWorld("/ZVR");
  }
  run.log = typed.log;
  run.endScreen = dos::ScreenDump(machine.screen);
  machine.keys = dos::KeyBuffer{};
  return run;
}

// Heard through ZORB_SPEECH=1, with the test's voice in place of speech-dispatcher.
std::vector<std::string> Heard(const std::string& script, PlayedRun* run = nullptr, int world = 1) {
  InPlaceOfSpeechDispatcher voice;
  std::string why;
  std::unique_ptr<dos::Announcer> announcer = dos::OpenAnnouncer(dos::ParseSpeechChoice("1"), why);
  EXPECT_NE(announcer, nullptr) << why;
  const PlayedRun played = PlayWorld(world, script, announcer.get());
  if (run) *run = played;
  return voice.heard->Texts();
}

std::string WonByItsScript() { return ReadAll(fs::path(ZV_LEVEL_SCRIPTS_DIR) / "world1.keys"); }

// The pause dialog opened at frame 3 and answered by keys that come while it waits (Right,
// Left, Enter: play on), then no key at all until the clock has run out.
constexpr char kPausedThenIdle[] = "3 Esc\n@300000 Right\n@400000 Left\n@500000 Enter\n";

TEST(PlayAnnouncements, AWorldWon) {
  PlayedRun run;
  const std::vector<std::string> heard = Heard(WonByItsScript(), &run);
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> expected = {
      "World 1",
      "Diamond taken, 3 left",
      "8 bombs",  // a supply
      "Diamond taken, 2 left",
      "11 bombs",  // another
      "10 bombs",  // a throw, which takes a walker: 40 points
      "Diamond taken, 1 left",
      "Diamond taken, none left",
      "World 1 cleared",
      "Bonus tally",
      "Bonus 211 points, score 251",  // 40 for the diamonds, 91 for the clock, 80 for the hearts
  };
  EXPECT_EQ(heard, expected);
}

TEST(PlayAnnouncements, APauseAndAClockRunOut) {
  PlayedRun run;
  const std::vector<std::string> heard = Heard(kPausedThenIdle, &run);
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> expected = {
      "World 1",
      "Paused. Wanna quit? No, 1 of 2",
      "Yes, 2 of 2",
      "No, 1 of 2",
      "Play on",
      "30 seconds left",
      "20 seconds left",
      "10 seconds left",
      "World 1 lost",
  };
  EXPECT_EQ(heard, expected);
}

// World 4 walked into from the start, right and on: what hurts the player there.
std::string WalkedRight() {
  std::string script;
  for (int frame = 0; frame <= 400; ++frame) script += std::to_string(frame) + " Right\n";
  return script;
}

TEST(PlayAnnouncements, HeartsLost) {
  PlayedRun run;
  const std::vector<std::string> heard = Heard(WalkedRight(), &run, 4);
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> expected = {
      "World 4", "Heart lost, 3 left", "Heart lost, 2 left", "30 seconds left", "20 seconds left", "10 seconds left",
      "World 4 lost",  // the clock ran out with two hearts left
  };
  EXPECT_EQ(heard, expected);
}

TEST(PlayAnnouncements, ChangeNothingOfPlay) {
  for (const std::string& script : {WonByItsScript(), std::string(kPausedThenIdle)}) {
    PlayedRun spoken;
    Heard(script, &spoken);
    const PlayedRun silent = PlayWorld(1, script, nullptr);
    EXPECT_EQ(spoken.log, silent.log);
    EXPECT_EQ(spoken.endScreen, silent.endScreen);
  }
}

}  // namespace
}  // namespace zv::test
