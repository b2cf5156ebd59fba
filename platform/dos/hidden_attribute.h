#pragma once
// The DOS hidden attribute, kept on the host so that it lasts from one program to the next.
// It lives in the extended attribute "user.dos.hidden" of the file: it goes wherever the file
// is renamed and shows in no listing. A file system that keeps no user extended attributes
// gets a small record file in the folder instead, named so that the interpreter never lists
// it: no wildcard matches it and no command can name it.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace dos {

enum class HiddenStore { ExtendedAttribute, RecordFile };

inline constexpr std::string_view kHiddenAttributeName = "user.dos.hidden";
inline constexpr std::string_view kHiddenRecordName = ".zorb-dos-hidden";
// Every file the interpreter keeps for itself starts so (the record, a copy in progress).
inline constexpr std::string_view kOwnFilePrefix = ".zorb-dos";
bool IsOwnFile(std::string_view hostName);

// Every call names a file by its folder, held open, and its name there; the file is never
// reached through a link of that name.
class HiddenAttributes {
 public:
  explicit HiddenAttributes(HiddenStore preferred = HiddenStore::ExtendedAttribute) : preferred_(preferred) {}

  bool IsHidden(int dir, const std::string& name) const;
  // The same with the folder's record read once for a whole listing.
  bool IsHidden(int dir, const std::string& name, const std::set<std::string>& record) const;
  std::set<std::string> ReadRecord(int dir) const;
  // False when neither store could keep it (a read-only folder, say). Clearing it for a file
  // with a second name elsewhere gives this name a plain file of its own.
  bool Set(int dir, const std::string& name, bool hidden) const;
  // The file is gone: a new file of its name starts plain.
  void Forget(int dir, const std::string& name) const;

  // The same by host path, for set-up and checks from outside the interpreter.
  bool IsHidden(const std::filesystem::path& file) const;
  bool Set(const std::filesystem::path& file, bool hidden) const;

 private:
  bool WriteRecord(int dir, const std::set<std::string>& names) const;
  bool Record(int dir, const std::string& name, bool hidden) const;

  HiddenStore preferred_;
};

}  // namespace dos
