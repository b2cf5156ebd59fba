/*
 * Keeps the shortest stretch for each diamond of each world in a text file, and lays out a run's
 * splits as lines of text. ReadBestStretches fills a map, TakeBestStretches lowers its entries in
 * memory only, and WriteBestStretches puts the whole map back, so a gain is lost unless the caller
 * writes it. In the map, -1 marks a diamond with no time yet.
 */
#include "launcher/splits_book.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "demo/splits.h"
#include "launcher/demos_folder.h"
#include "launcher/folder_lock.h"

namespace zv::launcher {
namespace {

// Reading needs no special case for this line: its second word is not a number, so it is passed
// over like a spoilt one.
constexpr char kHeading[] = "Zorbs Voyra best splits";
constexpr std::size_t kDiamonds = 4;

}  // namespace

BestStretches ReadBestStretches(const dos::GameFolder& game) {
  BestStretches bests;
  std::string text;
  try {
    const DemosFolder demos(game);
    text = demos.Read(kSplitsFile, dos::kDataFileReadLimit);
  } catch (const dos::FileError&) {
    return bests;  // none kept yet, or none to be had: the next race keeps them
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string worldWord, diamondWord;
    int world = 0;
    std::size_t diamond = 0;
    long frames = 0;
    if (!(words >> worldWord >> world >> diamondWord >> diamond >> frames) || worldWord != "world" ||
        diamondWord != "diamond" || world < 1 || world > 10 || diamond < 1 || diamond > kDiamonds || frames < 0) {
      continue;  // a line spoilt by hand is passed over
    }
    std::vector<long>& stretches = bests[world];
    // Lines may come in any order: "world 3 diamond 2 500" alone gives {-1, 500}. Of two lines for
    // the same diamond, the later one counts.
    if (stretches.size() < diamond) stretches.resize(diamond, -1);
    stretches[diamond - 1] = frames;
  }
  return bests;
}

void WriteBestStretches(const dos::GameFolder& game, const BestStretches& bests) {
  std::string text = std::string(kHeading) + "\r\n";
  for (const auto& [world, stretches] : bests) {
    for (std::size_t i = 0; i < stretches.size(); ++i) {
      if (stretches[i] < 0) continue;
      text += "world " + std::to_string(world) + " diamond " + std::to_string(i + 1) + " " + std::to_string(stretches[i]) + "\r\n";
    }
  }
  const FolderLock lock(game);
  const DemosFolder demos(game, true);
  demos.Write(kSplitsFile, text);
}

bool TakeBestStretches(BestStretches& bests, int world, const std::vector<long>& splits) {
  const std::vector<long> stretches = Stretches(splits);
  std::vector<long>& best = bests[world];
  bool better = false;
  for (std::size_t i = 0; i < stretches.size() && i < kDiamonds; ++i) {
    if (best.size() <= i) best.resize(i + 1, -1);
    // An equal time is no gain. With bests {300, -1}, stretches {300, 410} leave {300, 410} and
    // return true for the second alone.
    if (best[i] < 0 || stretches[i] < best[i]) {
      best[i] = stretches[i];
      better = true;
    }
  }
  return better;
}

std::vector<std::string> SplitLines(const std::vector<long>& splits, const std::vector<long>& record,
                                    const std::vector<long>& bests) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < splits.size(); ++i) {
    std::string line = SplitText(i, splits[i], i < record.size() ? std::optional(record[i]) : std::nullopt);
    if (i < record.size()) line += "   record " + SecondsText(record[i]);
    lines.push_back(line);
  }
  if (splits.empty()) lines.push_back("No diamond taken.");
  // A single -1 would falsify the sum, so it is shown only when all four diamonds have a time.
  const bool whole = bests.size() == kDiamonds && std::find(bests.begin(), bests.end(), -1) == bests.end();
  if (whole) {
    lines.emplace_back();
    lines.push_back("Sum of best: " + SecondsText(std::accumulate(bests.begin(), bests.end(), 0L)) + " s");
  }
  return lines;
}

}  // namespace zv::launcher
