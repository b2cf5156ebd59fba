/*
 * Joins arguments into one text, and turns a run's two expected exceptions into a RunEnd.
 */
#include "startup/program_run.h"

#include "platform/files/data_error.h"
#include "platform/host.h"

namespace zv {

std::string CommandLineText(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) {
    // Leading empty arguments leave no blank: "" then "a" gives "a", but "a" then "" gives "a ".
    if (!text.empty()) text += ' ';
    text += arg;
  }
  return text;
}

RunEnd RunToItsEnd(const std::function<int()>& run) {
  RunEnd end;
  try {
    end.status = run();
  } catch (const dos::DataError& error) {
    end.report = error.what();
    end.status = 1;
  } catch (const dos::RunStopped& stop) {
    end.status = stop.exitStatus;
    end.stopped = true;
  }
  return end;
}

}  // namespace zv
