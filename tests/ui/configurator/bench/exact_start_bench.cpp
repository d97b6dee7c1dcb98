// Start-up with external components: the first show of the main window on the sample data with
// 100 components (copies of the valid samples) against the same data without any, and the scan of
// the 100 components alone. Run with QT_QPA_PLATFORM=offscreen (set here when unset). The program
// prints, from the medians and the minima of seven repetitions, the first show with components
// against the first show without, with "met" or "NOT MET" against the goal of at most 1.3.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "exact/component_scan.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "tests/support/interleaved_arguments.h"
#include "tests/support/ratio_reporter.h"
#include "tests/support/temp_folder.h"
#include "ui/configurator/main_window.h"

namespace {

namespace fs = std::filesystem;

// A program folder with the sample data and `count` components made from the valid samples.
class Program {
 public:
  explicit Program(int count) {
    const fs::path data = root_ / "Program/DATA";
    fs::create_directories(data.parent_path());
    fs::copy(VORNAK_SAMPLE_DATA, data, fs::copy_options::recursive);
    const fs::path exact = data / "EXACT";
    fs::path samples = root_ / "Samples";
    fs::rename(exact, samples);
    fs::create_directories(exact);
    fs::copy(samples / "Common XML source", exact / "Common XML source",
             fs::copy_options::recursive);
    std::vector<fs::path> valid;
    for (const auto& entry : fs::directory_iterator(samples)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("Broken") || name == "Common XML source") continue;
      valid.push_back(entry.path());
    }
    std::sort(valid.begin(), valid.end());
    for (int n = 0; n < count; ++n) {
      const fs::path& sample = valid[n % valid.size()];
      const std::string name = sample.filename().string() + " " + std::to_string(n);
      fs::copy(sample, exact / name, fs::copy_options::recursive);
      platform::WriteFileAtomic(exact / name / "Check.ini", "\\EXACT\\" + name + "\\Exact.ini\r\n");
    }
  }
  fs::path data() const { return root_ / "Program/DATA"; }

  std::unique_ptr<ui::MainWindow> MakeWindow() const {
    ui::MainWindowSetup setup;
    setup.paths.program_folder = root_ / "Program";
    setup.paths.executable = root_ / "Program/Vornak.TQ";
    setup.paths.per_user_folder = root_ / "AppData/Vornak.TQ";
    setup.paths.temp_folder = root_ / "tmp";
    setup.system = {10, 0, 0};
    setup.probe_pause_ms = 0;
    return std::make_unique<ui::MainWindow>(std::move(setup));
  }

 private:
  testing_support::TempFolder root_;
};

void BM_FirstShow(benchmark::State& state) {
  const Program program(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto window = program.MakeWindow();
    window->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(state.range(0)) + " components");
}
BENCHMARK(BM_FirstShow)
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", testing_support::Minimum);

void BM_Scan(benchmark::State& state) {
  const Program program(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const exact::ScanResult scan = exact::ScanComponents(program.data());
    if (scan.loaded() != state.range(0)) state.SkipWithError("not every component loaded");
    benchmark::DoNotOptimize(scan.components.data());
  }
}
BENCHMARK(BM_Scan)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", testing_support::Minimum);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing_support::TempFolder home;
  testing_support::ScopedEnv registry{"OSTREL_REGISTRY", (home / "Registry.txt").c_str()};
  testing_support::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.path().c_str()};
  testing_support::ScopedEnv temp{"TEMP", home.path().c_str()};
  platform::ScriptedDialogs dialogs;
  platform::SetCurrentDialogs(&dialogs);
  QApplication app(argc, argv);
  testing_support::InterleavedArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  {
    // One window shown and closed before any timing: the first window of a process also pays for
    // Qt's fonts, styles and plugins, which would be charged to whichever case runs first.
    const Program warm_up(0);
    auto window = warm_up.MakeWindow();
    window->show();
    QApplication::processEvents();
    window.reset();
    QApplication::processEvents();
  }
  testing_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.PrintRatio("first show: 100 components / none", "BM_FirstShow/100", "BM_FirstShow/0",
                      1.3);
  benchmark::Shutdown();
  platform::SetCurrentDialogs(nullptr);
  return 0;
}
