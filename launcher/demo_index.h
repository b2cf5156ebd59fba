#pragma once
// The demo shelf's index: one small file beside the demos, Demos/DEMOS.IDX, so that the list,
// the records and the return from a level do not read every demo again each time. For each
// demo file as it stood (name, size, time) it keeps what the list shows of it, and the verdict
// of its check with the build of zorbsim that gave it, the refused as well as the accepted.
//
// It is a file like any other the launcher reads: read with the checked reader and a size
// limit, and trusted only whole. A damaged one (a line out of place, a field that does not
// read) is thrown away and made again from the demos; an entry whose file no longer matches
// its name, size or time is read again from the demo. It is written whole through the one
// writer, under the launcher's lock, merged with what another launcher wrote meanwhile.
//
// The format is text, versioned: a later one with more facts of a demo (a new header line of
// demos) gets a new version, which this reader takes for a damaged index and makes again.
//
//   zorbs-voyra-demo-index 2
//   demo NAME SIZE TIME PROGRAM RECORDED WORLD OUTCOME SCORE FRAMES SPEED PRACTICE HANDOFF FAULT   (tab between)
//   check BUILD VERDICT REPORT                                                             (of the demo above)
//
// SPEED is the game speed of a run played slower (per cent), empty for one at full speed;
// PRACTICE is 1 for a run played with practice's help (never a record), else 0.
//   end
//
// Texts are escaped: a backslash, a tab, a line end and every control byte as \xNN.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/demo_checks.h"
#include "launcher/demo_identity.h"
#include "launcher/demo_shelf.h"

namespace zv::launcher {

inline constexpr char kIndexFile[] = "DEMOS.IDX";

// A check's verdict as the index keeps it.
struct IndexedCheck {
  std::string build;  // the zorbsim that gave it (ProgramRunner::Identity)
  Verdict verdict = Verdict::kNotChecked;
  std::string report;
  bool operator==(const IndexedCheck&) const = default;
};

struct IndexedDemo {
  DemoEntry entry;  // its path is the name alone; its identity the file as it stood
  std::optional<IndexedCheck> check;
};

std::string IndexText(const std::vector<IndexedDemo>& demos);
// The demos of an index's text, in its order; nothing when any of it is damaged.
std::optional<std::vector<IndexedDemo>> ParseIndex(std::string_view text);

// Demos/DEMOS.IDX read: nothing when there is none, or it cannot be read, or it is damaged.
std::optional<std::vector<IndexedDemo>> ReadIndex(const DemosFolder& folder);
// Throws dos::FileError("Demos/DEMOS.IDX", fault).
void WriteIndex(const DemosFolder& folder, const std::vector<IndexedDemo>& demos);

}  // namespace zv::launcher
