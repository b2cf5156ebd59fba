#pragma once
// A data file of the game folder read field by field, as the runners read every data file:
// ReadNumber, ReadField and EndOfFile. Reading past the end is an error that names the file.
#include <string>
#include <string_view>

namespace zv {

class DataFile {
 public:
  // Opens `name` in the game folder (throws dos::FileError when it cannot be had). Only the
  // first dos::kDataFileReadLimit bytes are read: fields within them read as always, junk
  // after the last field needed never matters, and a field beyond them is a fault.
  static DataFile Open(std::string_view name);
  // `cut`: the file goes on after `bytes`, so reaching their end is not the end of the file.
  DataFile(std::string name, std::string bytes, bool cut = false);

  double ReadNumber();
  // A number rounded to a whole one that must fit 16 bits, as the runners keep it: beyond
  // that the file is damaged, and the fault names `what` and its line.
  int ReadInt16(std::string_view what);
  std::string ReadField();
  bool EndOfFile() const;

  // Where the text of the field just read lies in the bytes (inside the quotes of a quoted
  // one), so that a writer can change that field alone and keep every other byte.
  struct FieldSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool quoted = false;
    bool closed = false;  // a quoted field's closing quote was there
    bool ended = false;   // a comma or a CR came after it
  };
  const FieldSpan& lastField() const { return last_; }
  std::size_t offset() const { return pos_; }  // where the next field would start

  const std::string& name() const { return name_; }
  int fieldsRead() const { return fields_; }
  int line() const { return line_; }  // the line the next field starts on, from 1

 private:
  bool AtEnd() const;
  char Peek() const { return bytes_[pos_]; }
  void Advance();
  void BeginField();
  void SkipBlanks();
  bool FinishField();  // blanks, then a comma or a CR LF: true when one was there
  void CheckNotCut(int field) const;  // a fault once the bytes read run out of a longer file

  std::string name_;
  std::string bytes_;
  bool cut_ = false;
  FieldSpan last_;
  std::size_t pos_ = 0;
  int fields_ = 0;
  int line_ = 1;
};

}  // namespace zv
