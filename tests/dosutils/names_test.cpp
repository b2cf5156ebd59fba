// DOS names: wildcards as the utilities use them, and 8.3 aliases of long names.
#include <gtest/gtest.h>

#include "platform/dos/dos_name.h"
#include "platform/dos/short_names.h"

namespace zv::test {
namespace {

// A file name, a pattern and whether the two fit. The name is kept as given, with no 8.3 form made
// of it first.
struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

// A pattern has to cover the name to its end, so "*lev.dat" does not fit "001LEV.DAT.BAK". A "?"
// stands for exactly one character here: "zor?" fits "ZORB" but not "ZOR".
constexpr PatternCase kPatterns[] = {
    {"001LEV.DAT", "*lev.dat", true},    // the level files, in any letter case
    {"001lev.dat", "*LEV.DAT", true},
    {"TEMP.DAT", "*lev.dat", false},     // not a level file
    {"LEV.DAT", "*lev.dat", true},       // "*" may be empty
    {"001LEV.DAT.BAK", "*lev.dat", false},
    {"README", "*.*", true},             // "*.*" is every name, with or without extension
    {"a.b.c", "*.*", true},
    {"README", "*.", true},              // "*." only names without one
    {"zorb.exe", "*.", false},
    {"ZORB", "zorb", true},
    {"ZORB", "zor?", true},
    {"ZOR", "zor?", false},
    {"Remove.BAT", "remove.bat", true},
};

TEST(DosNameTest, WildcardsMatchAsOnDos) {
  for (const PatternCase& c : kPatterns) {
    EXPECT_EQ(dos::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
  }
}

// The names of one folder together, since an alias depends on its neighbours: the same long name
// can get ~1 in one folder and ~2 in another.
struct AliasCase {
  const char* why;
  std::vector<std::string> names;
  // Holds only the names that need an alias. The maps are compared whole, so an alias given to a
  // name that is short already fails the case.
  std::map<std::string, std::string> aliases;
};

// An alias has at most eight characters before the dot, so a longer number shortens the stem:
// "PROGRA~9" is followed by "PROGR~10". Numbers go out in sorted order and not in the order given,
// which puts "Program Files 10" before "Program Files 2" and gives it ~3. In the last case
// "PROGR~10" is a real name, so "Program Q9" moves on to "PROGR~11".
const AliasCase kAliases[] = {
    {"blanks go, six letters and ~1", {"Program Files", "Windows"}, {{"Program Files", "PROGRA~1"}}},
    {"the start menu", {"Start Menu"}, {{"Start Menu", "STARTM~1"}}},
    {"same stem numbered in name order", {"Program Files (x86)", "Program Files"},
     {{"Program Files", "PROGRA~1"}, {"Program Files (x86)", "PROGRA~2"}}},
    {"an alias never takes an existing name", {"PROGRA~1", "Program Files"}, {{"Program Files", "PROGRA~2"}}},
    {"extension kept to three letters", {"Settings.config"}, {{"Settings.config", "SETTIN~1.CON"}}},
    {"short names need none, in any case", {"zorb", "001LEV.DAT", "Remove.BAT"}, {}},
    {"from ~10 on the stem keeps five letters",
     {"Program Files 0", "Program Files 1", "Program Files 10", "Program Files 2", "Program Files 3", "Program Files 4",
      "Program Files 5", "Program Files 6", "Program Files 7", "Program Files 8", "Program Files 9"},
     {{"Program Files 0", "PROGRA~1"}, {"Program Files 1", "PROGRA~2"}, {"Program Files 10", "PROGRA~3"},
      {"Program Files 2", "PROGRA~4"}, {"Program Files 3", "PROGRA~5"}, {"Program Files 4", "PROGRA~6"},
      {"Program Files 5", "PROGRA~7"}, {"Program Files 6", "PROGRA~8"}, {"Program Files 7", "PROGRA~9"},
      {"Program Files 8", "PROGR~10"}, {"Program Files 9", "PROGR~11"}}},
    {"stems that differ past five letters share the numbers from ~10, an existing name skipped",
     {"PROGR~10", "Programs A", "Programs B", "Progrbms", "Progra X", "Program Q1", "Program Q2", "Program Q3", "Program Q4",
      "Program Q5", "Program Q6", "Program Q7", "Program Q8", "Program Q9", "Program QA"},
     {{"Progra X", "PROGRA~1"}, {"Program Q1", "PROGRA~2"}, {"Program Q2", "PROGRA~3"}, {"Program Q3", "PROGRA~4"},
      {"Program Q4", "PROGRA~5"}, {"Program Q5", "PROGRA~6"}, {"Program Q6", "PROGRA~7"}, {"Program Q7", "PROGRA~8"},
      {"Program Q8", "PROGRA~9"}, {"Program Q9", "PROGR~11"}, {"Program QA", "PROGR~12"}, {"Programs A", "PROGR~13"},
      {"Programs B", "PROGR~14"}}},
};

TEST(DosNameTest, LongNamesGetTheirShortAliases) {
  // The lists are partly unsorted on purpose of the comparison: "Program Files (x86)" is given
  // first and still gets ~2.
  for (const AliasCase& c : kAliases) EXPECT_EQ(dos::ShortNameAliases(c.names), c.aliases) << c.why;
}

}  // namespace
}  // namespace zv::test
