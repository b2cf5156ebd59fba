#pragma once
// The last way out of every program: a fault nobody foresaw (a folder removed under the
// program, memory run out) still ends it in order. The display is given back on the way out,
// the terminal's mode is put back as it was at the start, one line on stderr names what failed,
// and the status is one of its own instead of an abort's.
#include <functional>

namespace zv {

// EX_SOFTWARE of sysexits.h: the program stopped on a fault that is not its data's or its
// terminal's.
inline constexpr int kUnforeseenFaultStatus = 70;

// `body`'s status; kUnforeseenFaultStatus, after "NAME: what failed" on stderr, when it throws.
int ExitOnFault(const char* programName, const std::function<int()>& body);

}  // namespace zv
