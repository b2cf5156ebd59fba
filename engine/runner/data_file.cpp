/*
 * Moves one position forward through a file's bytes, held in memory as a whole. Each read counts
 * its field or throws at the end, gathers the text, then steps past the comma or line end, so the
 * next read begins on the following field. Callers must therefore ask for fields in file order.
 */
#include "engine/runner/data_file.h"

#include "engine/runner/number_text.h"
#include "platform/files/game_folder.h"
#include "platform/machine.h"

namespace zv {
namespace {
constexpr char kEndOfFileMark = 26;  // Ctrl+Z ends the data of a DOS text file
}

DataFile DataFile::Open(std::string_view name) { return DataFile(std::string(name), dos::M().folder.Read(name)); }

DataFile::DataFile(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

// The size test comes first so that bytes_ is not indexed past its end.
bool DataFile::AtEnd() const { return pos_ >= bytes_.size() || bytes_[pos_] == kEndOfFileMark; }

bool DataFile::EndOfFile() const { return AtEnd(); }

int DataFile::ReadInt16(std::string_view what) {
  // Kept before the read, which may step over the line end and move line_ on.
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
  if (AtEnd()) {
    throw dos::FileError(name_, "ends before field " + std::to_string(fields_ + 1) + " (line " +
                                    std::to_string(line_) + ")");
  }
  ++fields_;
}

void DataFile::SkipBlanks() {
  while (!AtEnd() && Peek() == ' ') Advance();
}

void DataFile::FinishField() {
  SkipBlanks();
  if (AtEnd()) return;
  if (Peek() == ',') {
    Advance();
  } else if (Peek() == '\r') {
    Advance();
    // CR LF counts as one separator; the line number rises at the LF.
    if (!AtEnd() && Peek() == '\n') Advance();
  }
}

double DataFile::ReadNumber() {
  BeginField();
  SkipBlanks();
  std::string text;
  // A blank ends a number too: "12 34" gives 12, and the next read gives 34.
  while (!AtEnd() && Peek() != ',' && Peek() != ' ' && Peek() != '\r') {
    if (Peek() != '\n' && Peek() != '\t') text += Peek();
    Advance();
  }
  FinishField();
  return NumberValue(text);
}

std::string DataFile::ReadField() {
  BeginField();
  SkipBlanks();
  std::string text;
  if (!AtEnd() && Peek() == '"') {
    Advance();
    while (!AtEnd() && Peek() != '"') {
      text += Peek();
      Advance();
    }
    if (!AtEnd()) Advance();
    FinishField();
    return text;
  }
  // Without quotes a comma ends the field, while blanks inside and after the text are kept.
  while (!AtEnd() && Peek() != ',' && Peek() != '\r') {
    if (Peek() != '\n' && Peek() != '\t') text += Peek();
    Advance();
  }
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
