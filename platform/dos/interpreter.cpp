#include "platform/dos/interpreter.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>

#include "platform/dos/dos_name.h"
#include "platform/dos/messages.h"
#include "platform/dos/private/own_file.h"
#include "platform/dos/private/session.h"
#include "platform/dos/shown_files.h"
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
// A batch file is read a piece at a time, and a line longer than this is cut, as DOS cuts a
// command line: a batch file of any size runs in bounded memory.
constexpr std::size_t kBatchReadBytes = 4096;
constexpr std::size_t kBatchLineChars = 1024;

// The batch file a program name stands for ("C:\Windows\Temp\Remove" -> its Remove.BAT),
// opened: a plain file, never a pipe or a link out of the drive.
std::optional<UniqueFd> FindBatchFile(const Drive& drive, std::string_view name) {
  if (HasWildcard(name)) return std::nullopt;
  Drive::Folder folder;
  std::string last;
  if (drive.ResolveParent(name, folder, last) != PathFault::None || last.empty()) return std::nullopt;
  std::size_t dot = last.rfind('.');
  if (dot != std::string::npos && !SameName(std::string_view(last).substr(dot + 1), kBatchExtension)) {
    return std::nullopt;  // only batch files run in-process
  }
  std::string fileName = dot == std::string::npos ? last + "." + std::string(kBatchExtension) : last;
  UniqueFd dir;
  if (drive.Open(folder, dir) != PathFault::None) return std::nullopt;
  std::optional<DriveEntry> entry = drive.Find(dir.get(), folder, fileName);
  FileInFolder file;
  if (!entry || entry->folder || !drive.Locate(dir.get(), folder, *entry, file)) return std::nullopt;
  UniqueFd batch = detail::OpenPlainFile(file.folder.get(), file.hostName);
  if (!batch.valid()) return std::nullopt;
  return batch;
}

// Runs one command line. A batch file named by it is handed back: on DOS the batch file takes
// over from the rest of the one that named it.
std::optional<UniqueFd> Execute(Session& session, std::string_view line) {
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

// Runs one line of a batch file, shown after the prompt until ECHO OFF.
std::optional<UniqueFd> RunBatchLine(Session& session, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  if (line.empty() || line.front() == ':') return std::nullopt;  // blank lines and labels
  bool quiet = line.front() == '@';
  if (quiet) line.remove_prefix(1);
  if (session.echo && !quiet) {
    session.Say("");
    session.Say(session.Prompt() + std::string(line));
  }
  return Execute(session, line);
}

// Runs a batch file line by line, as it is read, up to its end or a Ctrl+Z.
std::optional<UniqueFd> RunBatch(Session& session, const UniqueFd& file) {
  std::string line;
  bool cut = false;  // the rest of an overlong line is skipped
  char buffer[kBatchReadBytes];
  for (bool ended = false; !ended;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    std::string_view piece(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n <= 0) ended = true;
    if (std::size_t end = piece.find(kEndOfFileChar); end != std::string_view::npos) {
      piece = piece.substr(0, end);
      ended = true;
    }
    while (!piece.empty() || (ended && (!line.empty() || cut))) {
      std::size_t newline = piece.find('\n');
      std::string_view part = piece.substr(0, newline);
      if (!cut) line.append(part.substr(0, kBatchLineChars - std::min(line.size(), kBatchLineChars)));
      cut = cut || line.size() >= kBatchLineChars;
      if (newline == std::string_view::npos && !ended) break;  // the line goes on in the next piece
      piece = newline == std::string_view::npos ? std::string_view{} : piece.substr(newline + 1);
      std::string whole = std::move(line);
      line.clear();
      cut = false;
      if (auto next = RunBatchLine(session, whole)) return next;
    }
  }
  return std::nullopt;
}

}  // namespace

void CommandInterpreter::Run(std::string_view commandLine) {
  Session session{machine_, drive_};  // each command line gets a fresh interpreter: ECHO is on
  std::optional<UniqueFd> batch = Execute(session, commandLine);
  while (batch) batch = RunBatch(session, *batch);
}

void CommandInterpreter::WriteFile(std::string_view dosPath, std::string_view bytes) {
  const std::string shown(dosPath);
  Drive::Folder folder;
  std::string name;
  PathFault fault = drive_.ResolveParent(dosPath, folder, name);
  if (fault != PathFault::None) throw FileError(shown, std::string(detail::FaultMessage(fault)));
  if (!IsCreatableName(name) || HasWildcard(name)) throw FileError(shown, std::string(msg::kInvalidPath));
  UniqueFd dir;
  fault = drive_.Open(folder, dir);
  if (fault != PathFault::None) throw FileError(shown, std::string(detail::FaultMessage(fault)));
  std::optional<DriveEntry> existing = drive_.Find(dir.get(), folder, name);
  if (existing && existing->outside) throw FileError(shown, std::string(msg::kAccessDenied));
  if (existing && existing->folder) throw FileError(shown, "a folder of that name is in the way");
  std::string hostName = existing ? existing->hostName : HostName(name);
  if (!detail::ReplaceFile(dir.get(), hostName, bytes)) {
    throw FileError(shown, std::string(msg::kFileCreationError));
  }
  drive_.hidden().Set(dir.get(), hostName, false);  // a new file starts plain
}

void CommandInterpreter::BeginShowing(std::string_view pattern) {
  showing_ = drive_.current();
  UniqueFd dir;
  if (drive_.Open(showing_, dir) == PathFault::None) NoteShownFiles(dir.get(), pattern);
}

void CommandInterpreter::EndShowing() {
  UniqueFd dir;
  if (drive_.Open(showing_, dir) == PathFault::None) ForgetShownFiles(dir.get());
}

void CommandInterpreter::HideWhatWasLeftShown() { HideFilesLeftShown(drive_, drive_.current()); }

}  // namespace dos
