// finale started without its launch switch: the refusal screen, and not one file touched.
#include <fstream>
#include <sstream>

#include "finale/finale.h"
#include "platform/files/game_folder.h"
#include "platform/screen/screen_dump.h"
#include "tests/support/case_name.h"
#include "tests/support/game_folder_fixture.h"
#include "tests/support/virtual_machine.h"

namespace zv {
namespace {

// Read in binary so that line ends are compared byte for byte; a file that cannot be opened gives
// an empty string.
std::string Golden(const std::string& name) {
  std::ifstream in(std::string(ZV_FINALE_TEST_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SwitchCase {
  const char* why;
  const char* switchText;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
// The quotes make the empty switch and the trailing blank visible in a failure message.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << '"' << c.switchText << '"'; }

class RefusalScreenTest : public test::VirtualMachineTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(RefusalScreenTest, ShowsTheCodeAndChangesNothing) {
  test::GameFolderFixture folder;
  folder.CopyFixture("finale");
  // The launcher's save files, which the screen only talks about.
  folder.Write("File-A", test::Lines({"Anna", " 2 ", " 7 "}));
  folder.Write("File-B", test::Lines({"Empty Slot", " 1 ", " 0 "}));
  folder.Write("File-C", test::Lines({"Kel", " 5 ", " 9 "}));
  // Taken after the save files are written, so that the later comparison covers them as well as
  // the fixture.
  const auto before = folder.Snapshot();
  machine().folder = dos::GameFolder(folder.path());

  EXPECT_EQ(RunFinale(GetParam().switchText), 0);

  EXPECT_EQ(dos::ScreenDump(screen()), Golden("refusal_screen.txt"));
  EXPECT_EQ(folder.Snapshot(), before);
  EXPECT_EQ(log(), "") << "no sound, no tune, nothing played";
  EXPECT_EQ(screen().CurrentAttribute(), dos::Attribute(7, 0)) << "light grey on black for what follows";
}

// Each value misses the accepted "/ZVR" in one way: empty, other letters, lower case, one
// character too many, no slash. A check that trimmed blanks or ignored case would let one of them
// through.
INSTANTIATE_TEST_SUITE_P(WrongSwitches, RefusalScreenTest,
                         ::testing::Values(SwitchCase{"started by hand", ""},
                                           SwitchCase{"another switch", "/ZVX"},
                                           SwitchCase{"letter case counts", "/zvr"},
                                           SwitchCase{"so does a trailing blank", "/ZVR "},
                                           SwitchCase{"no slash", "ZVR"}),
                         test::ByWhy());

}  // namespace
}  // namespace zv
