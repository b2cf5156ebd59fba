/*
 * Collects what a child leaves behind through two channels: a temporary file read back by its
 * path, and a pipe drained after the child ends. A channel that could not be made yields an empty
 * string instead of an error.
 */
#include "launcher/private/child_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/files/game_folder.h"
#include "platform/files/own_temporary.h"

namespace zv::launcher::detail {

ChildReport ChildReport::Make() {
  ChildReport report;
  try {
    report.fd_.Reset(dos::MakeOwnFile(dos::TemporaryFolder(), kReportFilePrefix, report.path_));
  } catch (const dos::FileError&) {
    // No report file: what the child says goes nowhere.
  }
  return report;
}

ChildReport::~ChildReport() {
  // Called for its side effect: it closes and unlinks a report nobody collected.
  if (fd_.valid()) Take();
}

std::string ChildReport::Take() {
  if (!fd_.valid()) return "";
  std::ifstream in(path_);
  std::stringstream text;
  text << in.rdbuf();
  fd_.Reset();
  ::unlink(path_.c_str());
  std::string report = text.str();
  while (!report.empty() && (report.back() == '\n' || report.back() == '\r')) report.pop_back();
  return report;
}

WindowReportPipe::WindowReportPipe() {
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  ownEnd_.Reset(ends[0]);
  childEnd_.Reset(ends[1]);
}

std::string WindowReportPipe::Read() {
  std::string state;
  if (!ownEnd_.valid()) return state;
  ::fcntl(ownEnd_.get(), F_SETFL, O_NONBLOCK);
  char buffer[256];
  // With O_NONBLOCK an empty pipe gives -1 instead of blocking, which ends the loop just as end of
  // file does.
  for (ssize_t got; (got = ::read(ownEnd_.get(), buffer, sizeof buffer)) > 0;)
    state.append(buffer, static_cast<std::size_t>(got));
  const std::size_t end = state.find('\n');
  if (end != std::string::npos) state.resize(end);
  return state;
}

}  // namespace zv::launcher::detail
