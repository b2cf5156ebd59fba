#pragma once
// A race's splits after its level: each diamond's time against the record's, and the best
// stretch of each diamond the player has played in that world (from the diamond before it),
// whose sum is the "sum of best". The bests are kept in Demos/SPLITS.TXT, one a line,
// "world 3 diamond 2 FRAMES"; practice never counts.
#include <map>
#include <string>
#include <vector>

#include "platform/files/game_folder.h"

namespace zv::launcher {

inline constexpr char kSplitsFile[] = "SPLITS.TXT";

using BestStretches = std::map<int, std::vector<long>>;  // by world: the best frames of each diamond

// A missing or unreadable file reads as none.
BestStretches ReadBestStretches(const dos::GameFolder& game);
// Throws dos::FileError.
void WriteBestStretches(const dos::GameFolder& game, const BestStretches& bests);
// `splits` (a run's diamond frames) bettering `world`'s bests where they are better.
bool TakeBestStretches(BestStretches& bests, int world, const std::vector<long>& splits);

// The lines the launcher shows after a race: each diamond's split, the record's and the
// difference, then the sum of best.
std::vector<std::string> SplitLines(const std::vector<long>& splits, const std::vector<long>& record,
                                    const std::vector<long>& bests);

}  // namespace zv::launcher
