// The field readers every data file is read with: ReadNumber, ReadField, EndOfFile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data_file.h"
#include "engine/number_text.h"
#include "platform/files/game_folder.h"
#include "tests/support/case_name.h"

namespace zv {
namespace {

// 'N' reads a number, 'F' a field; the results are joined with "|" (numbers as %g).
std::string ReadAll(const std::string& bytes, const std::string& reads) {
  // One DataFile serves the whole loop, so each read goes on where the last one stopped.
  DataFile file("TEST.DAT", bytes);
  std::string out;
  for (char kind : reads) {
    if (!out.empty()) out += "|";
    if (kind == 'N') {
      char text[32];
      // %g prints 5 as "5" and 1.6 as "1.6", so whole numbers and fractions compare as plain text.
      std::snprintf(text, sizeof text, "%g", file.ReadNumber());
      out += text;
    } else {
      out += file.ReadField();
    }
  }
  // The end mark is part of the compared text, so a case also fails when data is left over:
  // "5\n7\r\n" must give 57 in a single read and then be at its end.
  return out + (file.EndOfFile() ? "|<eof>" : "");
}

// Each letter of `reads` makes one call and one part of `expected`, in the same order.
struct FieldCase {
  const char* why;
  std::string bytes;
  const char* reads;
  const char* expected;
};
// GoogleTest finds this through the namespace of FieldCase; without it a failing case would be
// printed as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.why; }


class FieldReaderTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderTest, ReadsAsTheRunnersDo) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(ReadAll(c.bytes, c.reads), c.expected) << c.why;
}

// In the character 26 case the literal is split after \x1a, because a hex escape takes in every
// hex digit behind it and would swallow the 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldReaderTest,
    ::testing::Values(
        FieldCase{"one value a line, CR LF", "5\r\n7\r\n", "NN", "5|7|<eof>"},
        FieldCase{"commas split values on one line", "5,7,9\r\n", "NNN", "5|7|9|<eof>"},
        FieldCase{"blanks split numbers too", "5 7   9\r\n", "NNN", "5|7|9|<eof>"},
        FieldCase{"blanks around a comma", "  12  , 3\r\n", "NN", "12|3|<eof>"},
        FieldCase{"leading zeros", "007\r\n", "N", "7|<eof>"},
        FieldCase{"a fraction is kept until rounded", "1.6\r\n", "N", "1.6|<eof>"},
        FieldCase{"hexadecimal with &H and &h", "&H1F,&h10\r\n", "NN", "31|16|<eof>"},
        FieldCase{"a negative number", "-12\r\n", "N", "-12|<eof>"},
        FieldCase{"a line feed alone is no separator", "5\n7\r\n", "N", "57|<eof>"},
        FieldCase{"tabs are skipped", "\t5\r\n", "N", "5|<eof>"},
        FieldCase{"no number gives 0", "abc\r\n", "N", "0|<eof>"},
        FieldCase{"an empty line is a field of its own", "\r\n4\r\n", "NN", "0|4|<eof>"},
        FieldCase{"character 26 ends the data", "5\r\n\x1a" "7\r\n", "N", "5|<eof>"},
        FieldCase{"the last value needs no line end", "5\r\n6", "NN", "5|6|<eof>"},
        FieldCase{"a field keeps its blanks, trailing ones too", "abc def  \r\n", "F", "abc def  |<eof>"},
        FieldCase{"a field loses its leading blanks", "   lead\r\n", "F", "lead|<eof>"},
        FieldCase{"a comma splits a field", "left,right\r\n", "FF", "left|right|<eof>"},
        FieldCase{"a quoted field holds commas", "\"q,1\"\r\nnext\r\n", "FF", "q,1|next|<eof>"},
        FieldCase{"after a quoted field come blanks and a comma", "\"q\"  , x\r\n", "FF", "q|x|<eof>"},
        FieldCase{"a field drops line feeds and tabs", "a\tb\nc\r\n", "F", "abc|<eof>"},
        FieldCase{"a field ends at the end of the data", "tail", "F", "tail|<eof>"},
        FieldCase{"numbers and fields mix", "3\r\nNAME.MUS\r\n4\r\n", "NFN", "3|NAME.MUS|4|<eof>"}), zv::test::ByWhy());

TEST(FieldReader, ReadingPastTheEndNamesTheFileAndTheField) {
  DataFile file("SHORT.DAT", "1\r\n2\r\n");
  // Both values are used up here, so the next read is the third; fields count from 1, which gives
  // "field 3".
  file.ReadNumber();
  file.ReadNumber();
  try {
    file.ReadNumber();
    // A read that returned quietly would otherwise let the test pass with nothing checked.
    FAIL() << "read past the end";
  } catch (const dos::FileError& error) {
    EXPECT_EQ(error.file, "SHORT.DAT");
    EXPECT_NE(std::string(error.what()).find("field 3"), std::string::npos) << error.what();
  }
}

// Having no field differs from having an empty one: here the read throws, while the empty line in
// the table above reads as 0.
TEST(FieldReader, AnEmptyFileHasNoFieldToRead) {
  DataFile file("EMPTY.DAT", "");
  EXPECT_TRUE(file.EndOfFile());
  EXPECT_THROW(file.ReadField(), dos::FileError);
}

TEST(NumberText, HasASignPositionAndOneTrailingBlank) {
  EXPECT_EQ(NumberText(5), " 5 ");
  EXPECT_EQ(NumberText(0), " 0 ");
  EXPECT_EQ(NumberText(-1), "-1 ");
  EXPECT_EQ(NumberText(1250), " 1250 ");
}

TEST(NumberValue, StopsAtTheFirstCharacterThatCannotGoOn) {
  EXPECT_EQ(NumberValue("  42abc"), 42);
  EXPECT_EQ(NumberValue("\n\t7"), 7);
  EXPECT_EQ(NumberValue("&hB0"), 0xB0);
  // The prefix with no digits after it counts as 0.
  EXPECT_EQ(NumberValue("&h"), 0);
  EXPECT_EQ(NumberValue("   3"), 3);
  EXPECT_EQ(NumberValue(""), 0);
  EXPECT_DOUBLE_EQ(NumberValue("2.5x"), 2.5);
}

// Halves go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4. The -1.6 case tells
// rounding from cutting off, which would give -1.
TEST(RoundToWhole, RoundsToTheNearestAndHalvesToEven) {
  EXPECT_EQ(RoundToWhole(1.6), 2);
  EXPECT_EQ(RoundToWhole(1.4), 1);
  EXPECT_EQ(RoundToWhole(-1.6), -2);
  EXPECT_EQ(RoundToWhole(2.5), 2);
  EXPECT_EQ(RoundToWhole(3.5), 4);
}

}  // namespace
}  // namespace zv
