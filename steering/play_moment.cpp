/*
 * Copies the engine's globals and the states of the machine and its sound into one shared,
 * constant moment, and writes such a moment back. KeepMoment and PutBack must cover the same
 * fields, or a resumed run would mix two moments.
 */
#include "steering/play_moment.h"

namespace zv {

std::shared_ptr<const PlayMoment> KeepMoment(dos::Machine& machine, dos::SteeredSound& sound, long frame) {
  auto moment = std::make_shared<PlayMoment>();
  moment->frame = frame;
  moment->game = game;
  moment->variant = variant;
  moment->random = SaveRandom();
  moment->machine = machine.Save();
  moment->now = machine.Now();
  // Saved at the clock reading stored in the moment, so that sound and machine agree when put
  // back.
  moment->sound = sound.Save(moment->now);
  return moment;
}

void PutBack(const PlayMoment& moment, dos::Machine& machine, dos::SteeredSound& sound) {
  // Silenced by the clock being left, so this comes before ResumeAt moves it.
  sound.Silence(machine.Now());
  game = moment.game;
  variant = moment.variant;
  RestoreRandom(moment.random);
  machine.host().ResumeAt(moment.now);
  machine.Restore(moment.machine);
  sound.Restore(moment.sound);
}

std::size_t BytesOf(const PlayMoment& moment) {
  std::size_t bytes = sizeof moment;
  // A capacity of up to 15 is taken to lie inside the string object and adds nothing; a capacity
  // of 31 adds 31 bytes.
  auto text = [&](const std::string& s) { bytes += s.capacity() > 15 ? s.capacity() : 0; };
  const State& state = moment.game;
  for (const std::string& line : state.musicLines) bytes += sizeof line, text(line);
  for (const std::string& effect : state.soundEffects) text(effect);
  for (const std::string* s : {&state.musicFileName, &state.musicSetting, &state.soundSetting, &state.healthBar,
                               &state.keyPressed, &state.sPattern, &state.starPattern, &state.qPattern,
                               &state.throwDirection, &state.throwPattern, &state.bossHealth, &state.bossPattern}) {
    text(*s);
  }
  for (const std::string& line : state.explosionFrame) text(line);
  for (const std::string& line : state.bossPicture) text(line);
  bytes += moment.machine.keys.Capacity() * sizeof(std::string);
  bytes += moment.sound.ahead.size() * sizeof(dos::TimedNote);
  return bytes;
}

}  // namespace zv
