#pragma once
// The launcher spoken (an assist for blind and low-vision players): each screen, menu choice
// and dialog announced as words when it changes ("Main Menu, New Game, 1 of 9"), through the
// voice the player chose (speech_choice.h), or not at all.
#include <string>
#include <vector>

#include "platform/speech/announcer.h"
#include "platform/speech/speech_choice.h"

namespace zv::launcher {

// Opens the voice of `speech` (closing any other first); "" or why it cannot speak.
std::string StartSpeaking(const dos::SpeechChoice& speech);
void StopSpeaking();
bool Speaking();

// A text of the screen (CP437) as words: UTF-8, without box drawing and markers, a dotted
// leader or a wide gap as a pause ("Walk left ..... Left" is "Walk left, Left").
std::string Words(const std::string& cp437);

// What the launcher's screens say (the texts as they show them, in CP437).
void SayMenu(const std::string& heading, const std::vector<std::string>& choices, int selected);
void SayMessage(const std::string& heading, const std::vector<std::string>& lines, const std::string& footer);
void SayQuestion(const std::string& heading, const std::string& question);
void Say(dos::Topic topic, const std::string& cp437);

}  // namespace zv::launcher
