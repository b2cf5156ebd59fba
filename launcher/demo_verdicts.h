#pragma once
// The verdicts of the demos' checks while the launcher runs: those the index holds and those
// come since, which the index takes at its next writing. A verdict is given again only for the
// demo file as it stood and for the build of zorbsim that gave it: a demo changed, or zorbsim
// replaced, is checked again; otherwise no demo is replayed twice, the refused ones included.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/demo_identity.h"
#include "launcher/demo_index.h"

namespace zv::launcher {

// The build of zorbsim the checks run with (Programs().Identity, looked at again before each
// check starts); "" when there is none.
const std::string& CheckerBuild();
void LookAtCheckerAgain();

// The verdict on `demo` by the checker's build, or null.
const IndexedCheck* KnownVerdict(const DemoIdentity& demo);
// The verdict kept for `demo`, by whichever build (for the index to keep), or none.
std::optional<IndexedCheck> KeptVerdict(const DemoIdentity& demo);
// A verdict found now; the index takes it at its next writing.
void NoteVerdict(const DemoIdentity& demo, IndexedCheck check);
// The verdicts of an index just read, kept beside those noted here (a verdict of the current
// build wins over another's).
void TakeVerdicts(const std::vector<IndexedDemo>& demos);
// Whether the verdicts of the index file of `dir` as it stands (`index`) were taken in already,
// noting that they are now.
bool VerdictsTakenFrom(const std::filesystem::path& dir, const DemoIdentity& index);
// Some verdict noted here is not in the index file yet; VerdictsSaved once it is.
bool UnsavedVerdicts();
void VerdictsSaved();
// Every verdict forgotten (a test's fresh start).
void ForgetVerdicts();

}  // namespace zv::launcher
