/*
 * Keeps each file as a pair of name and bytes in a vector and searches it from the front, once for
 * the exact spelling and then again ignoring case. Find, Write and Spelling share that search
 * through Entry, so they agree on which file a name means.
 */
#include "platform/files/memory_files.h"

#include <cctype>

namespace dos {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

const std::pair<std::string, std::string>* MemoryFiles::Entry(std::string_view name) const {
  for (const auto& file : files_) {
    if (file.first == name) return &file;
  }
  for (const auto& file : files_) {
    if (SameIgnoringCase(file.first, name)) return &file;
  }
  return nullptr;
}

std::pair<std::string, std::string>* MemoryFiles::Entry(std::string_view name) {
  // Casting const away is allowed here because this overload is called on an object that is not
  // const.
  return const_cast<std::pair<std::string, std::string>*>(static_cast<const MemoryFiles&>(*this).Entry(name));
}

const std::string* MemoryFiles::Find(std::string_view name) const {
  const auto* file = Entry(name);
  return file == nullptr ? nullptr : &file->second;
}

void MemoryFiles::Write(std::string_view name, std::string_view bytes) {
  if (auto* file = Entry(name)) {
    file->second.assign(bytes);
    return;
  }
  // Growing the vector may move its entries, so a pointer from an earlier Find must not be kept
  // across a Write.
  files_.emplace_back(std::string(name), std::string(bytes));
}

std::string MemoryFiles::Spelling(std::string_view name) const {
  const auto* file = Entry(name);
  return file == nullptr ? "" : file->first;
}

}  // namespace dos
