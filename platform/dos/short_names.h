#pragma once
// DOS 8.3 aliases of long names, made the way Windows makes them for a FAT folder: the first
// six letters of the name without blanks, "~" and a number, and the first three letters of the
// extension ("Program Files" -> "PROGRA~1", "Start Menu" -> "STARTM~1"). Names that share a
// stem are numbered in name order, so an alias stays the same from one run to the next.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A name DOS could store as it is: 1-8 characters, an optional dot and 1-3 more, no blanks.
bool IsShortName(std::string_view name);

// The alias of every name of `names` (the entries of one folder, CP437) that is not a short
// name, keyed by that name. An alias never equals another entry's name.
std::map<std::string, std::string> ShortNameAliases(const std::vector<std::string>& names);

}  // namespace dos
