// The cost of an 8.3 alias: the aliases of one folder of long names, and a "cd" through
// "Progra~1" into a drive whose C:\ holds that many long names besides "Program Files".
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/drive.h"
#include "platform/dos/short_names.h"
#include "tests/dosutils/run_on_drive.h"
#include "tools/remover/remover.h"

namespace {

// Long names that all share the stem "PROGRA", the worst case for numbering; all sort after
// "Program Files", which stays PROGRA~1.
std::vector<std::string> LongNames(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Programs Extra " + std::to_string(i));
  return names;
}

void BM_AliasesOfFolder(benchmark::State& state) {
  std::vector<std::string> names = LongNames(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(dos::ShortNameAliases(names));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AliasesOfFolder)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// A drive folder made once per size, removed when the benchmark ends.
class DriveFolder {
 public:
  explicit DriveFolder(int count) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-dos-bench-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "Program Files" / "Kelvane" / "Zorb");
    for (const std::string& name : LongNames(count)) std::ofstream(root_ / name) << "x";
  }
  ~DriveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

void BM_CdThroughAlias(benchmark::State& state) {
  DriveFolder folder(static_cast<int>(state.range(0)));
  dos::Drive drive(folder.root(), folder.root());
  dos::Drive::Folder found;
  for (auto _ : state) {
    if (drive.ResolveFolder("C:\\Progra~1\\Kelvane\\Zorb", found) != dos::PathFault::None) {
      state.SkipWithError("C:\\Progra~1\\Kelvane\\Zorb not found");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CdThroughAlias)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// The remover's batch file, line by line, on an installed game beside that many long names.
void BM_RemoverBatch(benchmark::State& state) {
  DriveFolder folder(static_cast<int>(state.range(0)));
  std::vector<std::string> lines;
  std::string_view batch = zv::RemoveBatchText();
  for (std::size_t at = 0; at < batch.size();) {
    std::size_t end = batch.find("\r\n", at);
    lines.emplace_back(batch.substr(at, end - at));
    at = end + 2;
  }
  std::string answers;
  for (int i = 0; i < 8; ++i) answers += "y\r";
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* dir : {"Backups/ZVMain", "Program Files/Kelvane/Zorb", "Windows/Start Menu/Zorb"}) {
      std::filesystem::create_directories(folder.root() / dir);
      std::ofstream(folder.root() / dir / "001LEV.DAT") << "L1";
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(zv::test::RunOnDrive(folder.root(), "", lines, answers));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoverBatch)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
