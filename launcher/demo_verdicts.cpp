/*
 * Holds one process-wide table of check verdicts, keyed by a demo file's name, size and time,
 * between the index on disk and the code that asks. TakeVerdicts fills it from an index that was
 * read, NoteVerdict from a new check, and only the latter marks it unsaved. KnownVerdict answers
 * just for the checker's present build; KeptVerdict ignores the build, so that rewriting the index
 * keeps another build's verdicts.
 */
#include "launcher/demo_verdicts.h"

#include <functional>
#include <unordered_map>

#include "launcher/child_program.h"

namespace zv::launcher {
namespace {

struct IdentityHash {
  std::size_t operator()(const DemoIdentity& demo) const {
    return std::hash<std::string>()(demo.name) ^ (std::hash<std::uintmax_t>()(demo.size) << 1) ^
           (std::hash<std::int64_t>()(demo.writtenNs) << 2);
  }
};

struct Book {
  std::unordered_map<DemoIdentity, IndexedCheck, IdentityHash> verdicts;
  bool unsaved = false;
  std::optional<std::string> build;
  std::filesystem::path takenDir;  // the index whose verdicts are in, as it stood
  DemoIdentity takenIndex;
};

Book& TheBook() {
  static Book book;
  return book;
}

}  // namespace

const std::string& CheckerBuild() {
  Book& book = TheBook();
  // Looked up once and held until LookAtCheckerAgain or ForgetVerdicts clears it, which also ends
  // the reference returned here.
  if (!book.build) book.build = Programs().Identity("zorbsim");
  return *book.build;
}

void LookAtCheckerAgain() { TheBook().build.reset(); }

const IndexedCheck* KnownVerdict(const DemoIdentity& demo) {
  const Book& book = TheBook();
  const auto found = book.verdicts.find(demo);
  if (found == book.verdicts.end() || found->second.build != CheckerBuild()) return nullptr;
  return &found->second;
}

std::optional<IndexedCheck> KeptVerdict(const DemoIdentity& demo) {
  const Book& book = TheBook();
  const auto found = book.verdicts.find(demo);
  if (found == book.verdicts.end()) return std::nullopt;
  return found->second;
}

void NoteVerdict(const DemoIdentity& demo, IndexedCheck check) {
  Book& book = TheBook();
  IndexedCheck& kept = book.verdicts[demo];
  // An equal verdict leaves `unsaved` alone, so repeating a check does not cause another index
  // write.
  if (kept == check) return;
  kept = std::move(check);
  book.unsaved = true;
}

void TakeVerdicts(const std::vector<IndexedDemo>& demos) {
  Book& book = TheBook();
  const std::string& current = CheckerBuild();
  for (const IndexedDemo& demo : demos) {
    if (!demo.check) continue;
    auto [at, fresh] = book.verdicts.try_emplace(demo.entry.identity, *demo.check);
    // With current build B: a kept A gives way to an index's B, but a kept B stays against A, and
    // a kept A stays against C.
    if (!fresh && at->second.build != current && demo.check->build == current) at->second = *demo.check;
  }
}

bool VerdictsTakenFrom(const std::filesystem::path& dir, const DemoIdentity& index) {
  Book& book = TheBook();
  // Compared before the two fields are overwritten: the call both asks and records, and SaveIndex
  // uses it only to record.
  const bool taken = book.takenDir == dir && book.takenIndex == index;
  book.takenDir = dir;
  book.takenIndex = index;
  return taken;
}

bool UnsavedVerdicts() { return TheBook().unsaved; }
void VerdictsSaved() { TheBook().unsaved = false; }

void ForgetVerdicts() {
  TheBook() = Book{};
}

}  // namespace zv::launcher
