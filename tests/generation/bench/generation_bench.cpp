// A generation run on the sample data against a plain recursive copy of the tree it produces.
// The run is mostly copying; its cost over the copy is what the stages add.
//
// The goal: the rows that copy every sample model and flag (BM_ModelAndFlagRows) take at most
// 1.5 times a plain recursive copy of what they wrote (BM_PlainCopyOfWhatTheRowsWrote). The whole
// run that copies them (BM_EveryModelAndFlagRun) is dominated by the XML stages, which have their
// own goal; its ratio to a plain copy of the mod it makes is printed as it is. The program prints
// the ratios from the medians and the minima of the repetitions after the runs.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_BENCHMARKS=ON
//   ninja -C build-bench generation_bench
//   build-bench/tests/generation/bench/generation_bench --benchmark_repetitions=7
//
// The sample lives in a temporary folder (TMPDIR, else /tmp): measure on a disk and on tmpfs
// (TMPDIR=/dev/shm).
#include <benchmark/benchmark.h>
#include <sys/statfs.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/library_paths.h"
#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"
#include "generation/flag_copies.h"
#include "generation/game_files.h"
#include "generation/model_copies.h"
#include "generation/pipeline.h"
#include "generation/stage_context.h"
#include "tests/support/interleaved_arguments.h"
#include "tests/support/ratio_reporter.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
  testing_support::TempFolder root;
  generation::GenerationInputs inputs;

  Sample() {
    root.Write("Game/Civ4BeyondSword.exe", "MZ");
    root.Write("Settings/CivilizationIV.ini", "");
    fs::create_directories(root / "Desktop");
    fs::copy(VORNAK_SAMPLE_DATA, root / "DATA", fs::copy_options::recursive);
    inputs.data_folder = root / "DATA";
    inputs.game_folder = (root / "Game").string() + "/";
    inputs.game_settings_folder = (root / "Settings").string();
    inputs.folder_name = "Bench";
    auto builder = config::OptionSnapshot::Builder::InitialState();
    builder.GridRow("ValueListEditor5", "RUSSIA", "Imperial").Option(21, 1).Option(50, 3);
    inputs.options = builder.Build();
    inputs.desktop_folder = root / "Desktop";
    inputs.configuration_text = "[Main]\r\n";
    inputs.make_shortcut = std::getenv("BENCH_SHORTCUT") != nullptr;
  }
};

Sample& TheSample() {
  static Sample sample;
  return sample;
}

void BM_GenerationRun(benchmark::State& state) {
  Sample& sample = TheSample();
  for (auto _ : state) {
    generation::RunLog log;
    const auto result = generation::RunGeneration(sample.inputs, log);
    if (!result.succeeded) state.SkipWithError("the run failed");
  }
}
BENCHMARK(BM_GenerationRun)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", testing_support::Minimum);

void BM_PlainCopyOfTheProducedTree(benchmark::State& state) {
  Sample& sample = TheSample();
  generation::RunLog log;
  generation::RunGeneration(sample.inputs, log);
  const fs::path mod = sample.root / "Game/Mods/Bench";
  const fs::path copy = sample.root / "Copy";
  for (auto _ : state) {
    fs::remove_all(copy);
    fs::copy(mod, copy, fs::copy_options::recursive);
  }
}
BENCHMARK(BM_PlainCopyOfTheProducedTree)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", testing_support::Minimum);

}  // namespace

namespace {

// Every row of every list that has a model or flag in the sample data chooses its first one, and
// every horizontal flag is on: the run copies every model folder and flag the rows can reach.
struct EveryModel {
  testing_support::TempFolder root;
  generation::GenerationInputs inputs;

  EveryModel() {
    root.Write("Game/Civ4BeyondSword.exe", "MZ");
    root.Write("Settings/CivilizationIV.ini", "");
    fs::copy(VORNAK_SAMPLE_DATA, root / "DATA", fs::copy_options::recursive);
    inputs.data_folder = root / "DATA";
    inputs.game_folder = (root / "Game").string() + "/";
    inputs.game_settings_folder = (root / "Settings").string();
    inputs.folder_name = "Every model";
    auto builder = config::OptionSnapshot::Builder::InitialState();
    for (int kind = 0; kind < catalogue::kKindCount; ++kind) {
      for (int row = 1; row <= catalogue::RowCount(kind); ++row) {
        const std::string unit = catalogue::UnitIdentifier(kind, row);
        const auto models = catalogue::SubfolderNames(catalogue::LibraryPath(
            inputs.data_folder, std::string(catalogue::LibraryFolder(kind)) + "\\" + unit));
        if (!models.empty()) builder.GridRow(catalogue::EditorName(kind), unit, models.front());
      }
    }
    namespace keys = config::option_keys;
    builder.Option(keys::kHorizontalFlagFromIndustrialEra, 1)
        .Option(keys::kHorizontalFlagFromMedievalEra, 1)
        .Option(keys::kHorizontalFlagInAllEras, 1);
    inputs.options = builder.Build();
    inputs.make_shortcut = false;
    inputs.configuration_text = "[Main]\r\n";
  }
};

EveryModel& TheEveryModel() {
  static EveryModel sample;
  return sample;
}

// The whole run that copies them.
void BM_EveryModelAndFlagRun(benchmark::State& state) {
  EveryModel& sample = TheEveryModel();
  for (auto _ : state) {
    generation::RunLog log;
    if (!generation::RunGeneration(sample.inputs, log).succeeded) {
      state.SkipWithError("the run failed");
    }
  }
}
BENCHMARK(BM_EveryModelAndFlagRun)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", testing_support::Minimum);

void BM_PlainCopyOfTheEveryModelMod(benchmark::State& state) {
  EveryModel& sample = TheEveryModel();
  generation::RunLog log;
  generation::RunGeneration(sample.inputs, log);
  const fs::path mod = sample.root / "Game/Mods/Every model";
  const fs::path copy = sample.root / "Copy";
  for (auto _ : state) {
    fs::remove_all(copy);
    fs::copy(mod, copy, fs::copy_options::recursive);
  }
}
BENCHMARK(BM_PlainCopyOfTheEveryModelMod)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", testing_support::Minimum);

// The model and flag rows alone, into a fresh folder, against a plain copy of what they wrote.
void CopyModelsAndFlags(EveryModel& sample, const fs::path& target) {
  generation::RunLog log;
  generation::ModWriter writer(sample.inputs.data_folder, target, log, false);
  generation::GameFiles files(writer);
  generation::StageContext context{sample.inputs, files, log, target, {}, {}};
  generation::CopyModels(context);
  generation::CopyFlags(context);
}

void BM_ModelAndFlagRows(benchmark::State& state) {
  EveryModel& sample = TheEveryModel();
  const fs::path target = sample.root / "Rows";
  for (auto _ : state) {
    fs::remove_all(target);
    fs::create_directories(target);
    CopyModelsAndFlags(sample, target);
  }
}
BENCHMARK(BM_ModelAndFlagRows)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", testing_support::Minimum);

void BM_PlainCopyOfWhatTheRowsWrote(benchmark::State& state) {
  EveryModel& sample = TheEveryModel();
  const fs::path rows = sample.root / "RowsOnce";
  fs::create_directories(rows);
  CopyModelsAndFlags(sample, rows);
  const fs::path copy = sample.root / "RowsCopy";
  for (auto _ : state) {
    fs::remove_all(copy);
    fs::copy(rows, copy, fs::copy_options::recursive);
  }
}
BENCHMARK(BM_PlainCopyOfWhatTheRowsWrote)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", testing_support::Minimum);

// The kind of file system the sample lives on, for the report.
std::string FileSystemOf(const fs::path& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return "unknown file system";
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x01021994:
      return "tmpfs";
    case 0xEF53:
      return "ext2/3/4";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    case 0x794C7630:
      return "overlayfs";
  }
  char text[32];
  std::snprintf(text, sizeof text, "file system 0x%lx", static_cast<unsigned long>(info.f_type));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::InterleavedArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  if (benchmark::ReportUnrecognizedArguments(*arguments.argc(), arguments.argv())) return 1;
  testing_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const fs::path temp = fs::temp_directory_path();
  std::printf("\nSample in %s (%s).\n", temp.c_str(), FileSystemOf(temp).c_str());
  reporter.PrintRatio("model and flag rows / plain copy", "BM_ModelAndFlagRows",
                      "BM_PlainCopyOfWhatTheRowsWrote", 1.5);
  reporter.PrintRatio("every model and flag run / plain copy", "BM_EveryModelAndFlagRun",
                      "BM_PlainCopyOfTheEveryModelMod", 0);
  reporter.PrintRatio("sample run / plain copy", "BM_GenerationRun",
                      "BM_PlainCopyOfTheProducedTree", 0);
  benchmark::Shutdown();
  return 0;
}
