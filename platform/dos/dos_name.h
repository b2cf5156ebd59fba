#pragma once
// DOS file names: compared without regard to letter case, matched against wildcards, and
// checked for the characters DOS never lets into a name. Names here are CP437 texts; the host
// keeps them as UTF-8.
#include <string>
#include <string_view>

namespace dos {

bool SameName(std::string_view a, std::string_view b);  // ASCII letters without regard to case
std::string UpperName(std::string_view name);

bool HasWildcard(std::string_view name);
// "*" any run of characters, "?" any one; a pattern with a dot matches the name's part before
// its last dot and the part after it separately, so "*.*" matches every name, "*." the names
// without an extension and "*lev.dat" the level files.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// A name a folder or file may be given: not empty, not "." or "..", none of  " * / : < > ? \ |
// and no control characters.
bool IsCreatableName(std::string_view name);

// CP437 name <-> host (UTF-8) name.
std::string HostName(std::string_view dosName);
std::string DosName(std::string_view hostName);

}  // namespace dos
