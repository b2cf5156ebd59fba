// DOS names: wildcards as the utilities use them, and 8.3 aliases of long names.
#include <gtest/gtest.h>

#include "platform/dos/dos_name.h"
#include "platform/dos/short_names.h"

namespace zv::test {
namespace {

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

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

struct AliasCase {
  const char* why;
  std::vector<std::string> names;
  std::map<std::string, std::string> aliases;
};

const AliasCase kAliases[] = {
    {"blanks go, six letters and ~1", {"Program Files", "Windows"}, {{"Program Files", "PROGRA~1"}}},
    {"the start menu", {"Start Menu"}, {{"Start Menu", "STARTM~1"}}},
    {"same stem numbered in name order", {"Program Files (x86)", "Program Files"},
     {{"Program Files", "PROGRA~1"}, {"Program Files (x86)", "PROGRA~2"}}},
    {"an alias never takes an existing name", {"PROGRA~1", "Program Files"}, {{"Program Files", "PROGRA~2"}}},
    {"extension kept to three letters", {"Settings.config"}, {{"Settings.config", "SETTIN~1.CON"}}},
    {"short names need none, in any case", {"zorb", "001LEV.DAT", "Remove.BAT"}, {}},
};

TEST(DosNameTest, LongNamesGetTheirShortAliases) {
  for (const AliasCase& c : kAliases) EXPECT_EQ(dos::ShortNameAliases(c.names), c.aliases) << c.why;
}

}  // namespace
}  // namespace zv::test
