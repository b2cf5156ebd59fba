// ECHO: ECHO OFF / ECHO ON set whether a batch file shows its commands; ECHO text prints it.
#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/session.h"

namespace dos::detail {

void Echo(Session& session, std::string_view args) {
  if (!args.empty() && args[0] == '.') return session.Say(args.substr(1));  // "ECHO." an empty line
  if (!args.empty() && (args[0] == ' ' || args[0] == '\t')) args.remove_prefix(1);
  std::vector<std::string> words = Words(args);
  if (words.empty()) return session.Say(session.echo ? msg::kEchoIsOn : msg::kEchoIsOff);
  if (words.size() == 1 && SameName(words[0], "OFF")) {
    session.echo = false;
  } else if (words.size() == 1 && SameName(words[0], "ON")) {
    session.echo = true;
  } else {
    session.Say(args);
  }
}

}  // namespace dos::detail
