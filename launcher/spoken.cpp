#include "launcher/spoken.h"

#include <memory>

#include "platform/screen/cp437.h"

namespace zv::launcher {
namespace {

std::unique_ptr<dos::Announcer> announcer;
// The menu last said: a menu shown again with the same heading (Options after a value
// changed, a list after a choice) says only its choice.
std::string menuSaid;

bool Drawing(unsigned char c) { return (c >= 0xB0 && c <= 0xDF) || c == 0x10 || c == 0x11 || c == 0x18 || c == 0x19 || c == 0x1A || c == 0x1B; }

// The end of a sentence, for a line that ends without one.
std::string Sentences(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += std::string(std::string(".?!:,").find(text.back()) == std::string::npos ? "." : "") + " ";
    text += part;
  }
  return text;
}

}  // namespace

std::string StartSpeaking(const dos::SpeechChoice& speech) {
  StopSpeaking();
  std::string why;
  announcer = dos::OpenAnnouncer(speech, why);
  return why;
}

void StopSpeaking() {
  announcer.reset();
  menuSaid.clear();
}

bool Speaking() { return announcer != nullptr; }

std::string Words(const std::string& cp437) {
  std::string kept;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(cp437[i]);
    // A leader of dots or a wide gap between a name and its value is a pause.
    if ((c == '.' || c == ' ') && cp437.compare(i, 3, std::string(3, static_cast<char>(c))) == 0) {
      while (i + 1 < cp437.size() && cp437[i + 1] == static_cast<char>(c)) ++i;
      while (!kept.empty() && kept.back() == ' ') kept.pop_back();
      kept += !kept.empty() && kept.back() == ':' ? " " : ", ";  // "Music:   ON" is "Music: ON"
      continue;
    }
    kept += Drawing(c) || c < 0x20 ? ' ' : static_cast<char>(c);
  }
  std::string words;
  for (char c : dos::Cp437ToUtf8(kept)) {
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  while (!words.empty() && (words.back() == ' ' || words.back() == ',')) words.pop_back();
  return words;
}

void Say(dos::Topic topic, const std::string& cp437) {
  if (!announcer) return;
  if (topic == dos::Topic::kScreen) menuSaid.clear();
  announcer->Announce(topic, Words(cp437));
}

void SayMenu(const std::string& heading, const std::vector<std::string>& choices, int selected) {
  if (!announcer || selected < 0 || selected >= static_cast<int>(choices.size())) return;
  const std::string choice = Words(choices[static_cast<std::size_t>(selected)]) + ", " + std::to_string(selected + 1) +
                             " of " + std::to_string(choices.size());
  if (menuSaid == heading) {
    announcer->Announce(dos::Topic::kChoice, choice);
    return;
  }
  menuSaid = heading;
  announcer->Announce(dos::Topic::kScreen, Words(heading) + ", " + choice);
}

void SayMessage(const std::string& heading, const std::vector<std::string>& lines, const std::string& footer) {
  if (!announcer) return;
  menuSaid.clear();
  std::vector<std::string> parts = {Words(heading)};
  for (const std::string& line : lines) parts.push_back(Words(line));
  parts.push_back(Words(footer));
  announcer->Announce(dos::Topic::kScreen, Sentences(parts));
}

void SayQuestion(const std::string& heading, const std::string& question) {
  if (!announcer) return;
  menuSaid.clear();
  announcer->Announce(dos::Topic::kScreen, Sentences({Words(heading), Words(question)}));
}

}  // namespace zv::launcher
