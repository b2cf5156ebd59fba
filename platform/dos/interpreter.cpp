#include "platform/dos/interpreter.h"

#include <array>
#include <cctype>

#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/session.h"
#include "platform/files/game_folder.h"

namespace dos {
namespace {

using detail::Session;

struct Command {
  std::string_view name;
  void (*run)(Session&, std::string_view);
};

constexpr std::array kCommands{
    Command{"MD", detail::Md},         Command{"CD", detail::Cd},   Command{"COPY", detail::Copy},
    Command{"ATTRIB", detail::Attrib}, Command{"DEL", detail::Del}, Command{"RD", detail::Rd},
    Command{"ECHO", detail::Echo},
};

// A command word ends at a blank, or where a path starts right after it ("cd\Backups", "cd..").
bool EndsCommandWord(char c) { return c == ' ' || c == '\t' || c == '\\' || c == '.' || c == '/'; }

constexpr std::string_view kBatchExtension = "BAT";
constexpr char kEndOfFileChar = '\x1a';  // DOS text files may end with Ctrl+Z

// The batch file a program name stands for ("C:\Windows\Temp\Remove" -> its Remove.BAT).
std::optional<std::filesystem::path> FindBatchFile(const Drive& drive, std::string_view name) {
  if (HasWildcard(name)) return std::nullopt;
  Drive::Folder folder;
  std::string last;
  if (drive.ResolveParent(name, folder, last) != PathFault::None || last.empty()) return std::nullopt;
  std::size_t dot = last.rfind('.');
  if (dot != std::string::npos && !SameName(std::string_view(last).substr(dot + 1), kBatchExtension)) {
    return std::nullopt;  // only batch files run in-process
  }
  std::string fileName = dot == std::string::npos ? last + "." + std::string(kBatchExtension) : last;
  std::optional<DriveEntry> entry = drive.Find(folder, fileName);
  if (!entry || entry->folder || entry->outside) return std::nullopt;
  return drive.HostPath(folder, entry->hostName);
}

// Runs one command line. A batch file named by it is handed back: on DOS the batch file takes
// over from the rest of the one that named it.
std::optional<std::filesystem::path> Execute(Session& session, std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (line.empty()) return std::nullopt;
  std::size_t wordEnd = 0;
  while (wordEnd < line.size() && std::isalpha(static_cast<unsigned char>(line[wordEnd]))) ++wordEnd;
  if (wordEnd == line.size() || EndsCommandWord(line[wordEnd])) {
    for (const Command& command : kCommands) {
      if (SameName(line.substr(0, wordEnd), command.name)) {
        command.run(session, line.substr(wordEnd));
        return std::nullopt;
      }
    }
  }
  std::string program = detail::Words(line).front();
  if (auto batch = FindBatchFile(session.drive, program)) return batch;
  session.Say(msg::kBadCommand);
  return std::nullopt;
}

// Runs a batch file line by line, each line shown after the prompt until ECHO OFF.
std::optional<std::filesystem::path> RunBatch(Session& session, const std::filesystem::path& file) {
  std::string text;
  if (!detail::ReadWholeFile(file, text)) {
    session.Say(msg::kBadCommand);
    return std::nullopt;
  }
  if (std::size_t end = text.find(kEndOfFileChar); end != std::string::npos) text.resize(end);
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == ':') continue;  // blank lines and labels
    bool quiet = line.front() == '@';
    if (quiet) line.remove_prefix(1);
    if (session.echo && !quiet) {
      session.Say("");
      session.Say(session.Prompt() + std::string(line));
    }
    if (auto next = Execute(session, line)) return next;
  }
  return std::nullopt;
}

}  // namespace

void CommandInterpreter::Run(std::string_view commandLine) {
  Session session{machine_, drive_};  // each command line gets a fresh interpreter: ECHO is on
  std::optional<std::filesystem::path> batch = Execute(session, commandLine);
  while (batch) batch = RunBatch(session, *batch);
}

void CommandInterpreter::WriteFile(std::string_view dosPath, std::string_view bytes) {
  const std::string shown(dosPath);
  Drive::Folder folder;
  std::string name;
  PathFault fault = drive_.ResolveParent(dosPath, folder, name);
  if (fault != PathFault::None) throw FileError(shown, std::string(detail::FaultMessage(fault)));
  if (!IsCreatableName(name) || HasWildcard(name)) throw FileError(shown, std::string(msg::kInvalidPath));
  std::optional<DriveEntry> existing = drive_.Find(folder, name);
  if (existing && existing->outside) throw FileError(shown, std::string(msg::kAccessDenied));
  if (existing && existing->folder) throw FileError(shown, "a folder of that name is in the way");
  std::string hostName = existing ? existing->hostName : HostName(name);
  if (!detail::ReplaceFile(drive_.HostPath(folder), hostName, bytes)) {
    throw FileError(shown, std::string(msg::kFileCreationError));
  }
  drive_.hidden().Set(drive_.HostPath(folder, hostName), false);  // a new file starts plain
}

}  // namespace dos
