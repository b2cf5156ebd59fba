#pragma once
// A data file of the game folder read field by field, as the runners read every data file:
// ReadNumber, ReadField and EndOfFile. Reading past the end is an error that names the file.
#include <string>
#include <string_view>

namespace zv {

class DataFile {
 public:
  // Opens `name` in the game folder (throws dos::FileError when it cannot be had).
  static DataFile Open(std::string_view name);
  DataFile(std::string name, std::string bytes);

  double ReadNumber();
  // A number rounded to a whole one that must fit 16 bits, as the runners keep it: beyond
  // that the file is damaged, and the fault names `what` and its line.
  int ReadInt16(std::string_view what);
  std::string ReadField();
  bool EndOfFile() const;

  const std::string& name() const { return name_; }
  int fieldsRead() const { return fields_; }
  int line() const { return line_; }  // the line the next field starts on, from 1

 private:
  bool AtEnd() const;
  char Peek() const { return bytes_[pos_]; }
  void Advance();
  void BeginField();
  void SkipBlanks();
  void FinishField();  // blanks, then a comma or a CR LF

  std::string name_;
  std::string bytes_;
  std::size_t pos_ = 0;
  int fields_ = 0;
  int line_ = 1;
};

}  // namespace zv
