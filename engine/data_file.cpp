/*
 * Splits the loaded start of a data file into numbers and texts, with one cursor that only moves
 * forward. Each read passes BeginField, which refuses to start at the end, then collects
 * characters and steps over the separator. Field and line counts move along with the cursor and
 * serve the fault messages.
 */
#include "engine/data_file.h"

#include "engine/number_text.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"

namespace zv {
namespace {
constexpr char kEndOfFileMark = 26;  // Ctrl+Z ends the data of a DOS text file
}

DataFile DataFile::Open(std::string_view name) {
  bool more = false;
  std::string bytes = dos::M().folder.ReadStart(name, dos::kDataFileReadLimit, more);
  return DataFile(std::string(name), std::move(bytes), more);
}

DataFile::DataFile(std::string name, std::string bytes, bool cut)
    : name_(std::move(name)), bytes_(std::move(bytes)), cut_(cut) {}

bool DataFile::AtEnd() const { return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfFileMark; }

bool DataFile::EndOfFile() const {
  CheckNotCut(fields_ + 1);
  return AtEnd();
}

// A Ctrl+Z within the loaded bytes is a true end even in a cut file, because the cursor then stops
// short of their size.
void DataFile::CheckNotCut(int field) const {
  if (cut_ && pos_ >= bytes_.size()) {
    throw dos::FileError(name_, "field " + std::to_string(field) + " (line " +
                                    std::to_string(line_) + ") goes on past the first " +
                                    std::to_string(dos::kDataFileReadLimit / 1024) + " KB of the file");
  }
}

int DataFile::ReadInt16(std::string_view what) {
  // Taken before the read, since stepping over the number's CR LF already moves line_ on.
  const int line = line_;
  const long whole = RoundToWhole(ReadNumber());
  if (whole < -32768 || whole > 32767) {
    throw dos::FileError(name_, std::string(what) + " " + std::to_string(whole) + " on line " + std::to_string(line) +
                                    " is outside the 16-bit range");
  }
  return static_cast<int>(whole);
}

void DataFile::Advance() {
  if (bytes_[pos_] == '\n') ++line_;
  ++pos_;
}

void DataFile::BeginField() {
  CheckNotCut(fields_ + 1);
  if (AtEnd()) {
    throw dos::FileError(name_, "ends before field " + std::to_string(fields_ + 1) + " (line " +
                                    std::to_string(line_) + ")");
  }
  ++fields_;
}

void DataFile::SkipBlanks() {
  while (!AtEnd() && Peek() == ' ') Advance();
}

// Blanks alone can part two numbers: after the 12 of "12 34" this stops at the 3 and returns
// false, and the next read starts there.
bool DataFile::FinishField() {
  SkipBlanks();
  if (AtEnd()) return false;
  if (Peek() == ',') {
    Advance();
    return true;
  }
  if (Peek() == '\r') {
    Advance();
    if (!AtEnd() && Peek() == '\n') Advance();
    return true;
  }
  return false;
}

double DataFile::ReadNumber() {
  BeginField();
  SkipBlanks();
  std::string text;
  while (!AtEnd() && Peek() != ',' && Peek() != ' ' && Peek() != '\r') {
    if (Peek() != '\n' && Peek() != '\t') text += Peek();
    Advance();
  }
  // A number that touches the cut may lack its last digits, so it is refused, not returned short.
  CheckNotCut(fields_);
  FinishField();
  return NumberValue(text);
}

// Quotes keep commas and line ends in the text: "A,B" with its quotes, then a blank, a comma and
// C, gives a span from 1 to 4 and leaves the cursor at 7, on C. Unquoted text keeps trailing
// blanks but drops tabs and line feeds, so it can be shorter than its span.
std::string DataFile::ReadField() {
  BeginField();
  SkipBlanks();
  std::string text;
  last_ = FieldSpan{};
  if (!AtEnd() && Peek() == '"') {
    Advance();
    last_.quoted = true;
    last_.begin = pos_;
    while (!AtEnd() && Peek() != '"') {
      text += Peek();
      Advance();
    }
    CheckNotCut(fields_);
    last_.end = pos_;
    last_.closed = !AtEnd();
    if (!AtEnd()) Advance();
    last_.ended = FinishField();
    return text;
  }
  last_.begin = pos_;
  while (!AtEnd() && Peek() != ',' && Peek() != '\r') {
    if (Peek() != '\n' && Peek() != '\t') text += Peek();
    Advance();
  }
  CheckNotCut(fields_);
  last_.end = pos_;
  last_.ended = !AtEnd();
  if (!AtEnd()) {
    if (Peek() == ',') {
      Advance();
    } else {
      Advance();
      if (!AtEnd() && Peek() == '\n') Advance();
    }
  }
  return text;
}

}  // namespace zv
