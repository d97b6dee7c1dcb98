// The XML work of a run against one load and save of the files it touches.
//
// At start the program makes a data folder of the real game's size in a temporary folder: a copy
// of the sample data whose base XML files are grown with invented records in their own line
// layout (line ends, tabs, the records the edits select kept in place, invented copies with
// renamed keys after each of them), the unit file to about 23,000 lines and the text files to
// thousands of records, and templates for 30 new units (10 of each kind) made from the sample's.
// The option state is data/configs/Rules.vkm read through the configuration reader, with those
// 30 units chosen in its new-unit sections.
//
//   XmlStages       the stage rows that open game files (the rows that edit XML and any other
//                   row seen to open one), in table order, on a fresh staging folder, and the
//                   saving of every open file
//   LoadSave        LoadDocument and SaveDocument of each XML file those rows wrote, once
//
// The goal: XmlStages at most 10 times LoadSave. The ratio is printed from the medians and from
// the minima of the repetitions (real time), and from the medians of the CPU time, which other
// work on a shared machine disturbs less.
//
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNAK_BUILD_BENCHMARKS=ON
//   ninja -C build-bench xml_stages_bench && build-bench/tests/generation/bench/xml_stages_bench
//
// The files are written to XML_STAGES_BENCH_DIR, else /dev/shm, else TMPDIR, and removed at the
// end unless XML_STAGES_BENCH_KEEP is set.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/unit_catalogue.h"
#include "config/configuration_file.h"
#include "config/option_rules.h"
#include "config/option_snapshot.h"
#include "errors/error_processor.h"
#include "generation/game_files.h"
#include "generation/mod_writer.h"
#include "generation/stage_context.h"
#include "generation/stage_table.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "tests/config/fake_controls.h"
#include "tests/support/interleaved_arguments.h"
#include "xmlengine/document_file.h"
#include "xmlengine/engine.h"

namespace {

namespace fs = std::filesystem;

// The rows that edit the game's XML files; rows seen to open a game file are added to them.
const std::set<int> kXmlRows = {2, 4, 7, 9, 10, 13, 14, 15, 17, 18, 19, 29};

// A base file grown to about `lines` lines; the invented records have at least `record_lines`
// lines (filled up with invented number fields). Sizes as in the game's own files.
struct BaseFile {
  const char* name;
  int lines;
  int record_lines;
};
// Units of the game the invented unit records are named after (the edits of the rule options
// and of the new units select many of them); the rest get numbered keys.
const std::vector<std::string> kGameUnits = {"WARRIOR",
                                             "SCOUT",
                                             "EXPLORER",
                                             "SETTLER",
                                             "WORKER",
                                             "SPEARMAN",
                                             "ARCHER",
                                             "CHARIOT",
                                             "SWORDSMAN",
                                             "HORSE_ARCHER",
                                             "CATAPULT",
                                             "GALLEY",
                                             "TRIREME",
                                             "CARAVEL",
                                             "GALLEON",
                                             "KNIGHT",
                                             "CROSSBOWMAN",
                                             "PIKEMAN",
                                             "MACEMAN",
                                             "LONGBOWMAN",
                                             "TREBUCHET",
                                             "MUSKETMAN",
                                             "CANNON",
                                             "CUIRASSIER",
                                             "GRENADIER",
                                             "RIFLEMAN",
                                             "CAVALRY",
                                             "ARTILLERY",
                                             "INFANTRY",
                                             "MARINE",
                                             "PARATROOPER",
                                             "MACHINE_GUN",
                                             "AT_INFANTRY",
                                             "MECHANIZED_INFANTRY",
                                             "MODERN_ARMOR",
                                             "MOBILE_ARTILLERY",
                                             "MOBILE_SAM",
                                             "SAM_INFANTRY",
                                             "TRANSPORT",
                                             "CARRIER",
                                             "BATTLESHIP",
                                             "MISSILE_CRUISER",
                                             "STEALTH_DESTROYER",
                                             "ATTACK_SUBMARINE",
                                             "AIRSHIP",
                                             "JET_FIGHTER",
                                             "STEALTH_BOMBER",
                                             "ICBM",
                                             "SPY",
                                             "GREAT_GENERAL",
                                             "LION",
                                             "BEAR",
                                             "WOLF"};

constexpr BaseFile kBaseFiles[] = {
    {"CIV4UnitInfos.xml", 23000, 110},
    {"CIV4UnitClassInfos.xml", 1400, 0},
    {"CIV4SpecialUnitInfos.xml", 120, 0},
    {"CIV4ArtDefines_Unit.xml", 6500, 24},
    {"CIV4ArtDefines_Civilization.xml", 500, 0},
    {"CIV4TechInfos.xml", 5500, 60},
    {"CIV4BuildingInfos.xml", 25000, 140},
    {"CIV4ProjectInfo.xml", 700, 40},
    {"CIV4ImprovementInfos.xml", 3500, 100},
    {"CIV4HandicapInfo.xml", 1500, 150},
    {"CIV4ProcessInfo.xml", 150, 0},
    {"CIV4BuildInfos.xml", 2500, 0},
    {"CIV4VictoryInfo.xml", 250, 0},
    {"CIV4FeatureInfos.xml", 900, 80},
    {"CIV4GameSpeedInfo.xml", 600, 100},
    // The program's own texts: thousands of records of about nine lines each.
    {"VK_CIV4GameTextInfos_Objects.xml", 36000, 0},
    {"VK_CIV4GameTextInfos_Objects0.xml", 36000, 0},
    {"VK_CIV4GameText_Civilopedia_Units.xml", 14000, 0},
    {"VK_CIV4GameTextInfos_2_Rus.xml", 5000, 0},
    {"VK_CIV4GameTextInfos_2_Eng.xml", 5000, 0},
};

// The sample template each kind's invented units are made from, its model, and the name in it
// that the copies replace.
struct UnitSample {
  int kind;
  const char* folder;
  const char* model;
  const char* name;
};
constexpr UnitSample kUnitSamples[] = {
    {catalogue::kAirUnits, "AV_Biplane", "Sopwith", "BIPLANE"},
    {catalogue::kSeaUnits, "Navy_Cruiser", "Ironclad", "CRUISER"},
    {catalogue::kLandUnits, "tr_Early_Tank", "Renault", "EARLYTANK"},
};
constexpr int kUnitsPerKind = 10;

std::string ReadFile(const fs::path& path) {
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return *bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// --- Growing a base file

struct Record {
  size_t first;  // the opening line
  size_t last;   // the closing line
  std::string indentation;
};

bool IsKeyLine(const std::string& line, const std::string& indentation) {
  for (const char* key : {"<Type>", "<Class>", "<Tag>"}) {
    if (line.starts_with(indentation + "\t" + key)) return true;
  }
  return false;
}

// The records of a collection: an element alone on its line whose first child is a key line.
std::vector<Record> FindRecords(const std::vector<std::string>& lines) {
  std::vector<Record> records;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t tag = line.find_first_not_of('\t');
    if (tag == std::string::npos || line[tag] != '<' || line.back() != '>' ||
        line.find_first_of("/ ", tag) != std::string::npos) {
      continue;
    }
    const std::string indentation = line.substr(0, tag);
    if (!IsKeyLine(lines[i + 1], indentation)) continue;
    const std::string closing = indentation + "</" + line.substr(tag + 1);
    size_t end = i + 1;
    while (end < lines.size() && lines[end] != closing) ++end;
    if (end == lines.size()) continue;
    records.push_back({i, end, indentation});
    i = end;
  }
  return records;
}

// A copy of the record with its key lines renamed, filled up to `record_lines` lines. With a
// `name`, a unit's class and type are named after it ("UNITCLASS_" + name, "UNIT_" + name);
// otherwise a number goes after each key.
std::vector<std::string> InventedCopy(const std::vector<std::string>& lines, const Record& record,
                                      int number, int record_lines, const std::string& name) {
  std::vector<std::string> copy(lines.begin() + record.first, lines.begin() + record.last + 1);
  for (size_t i = 1; i + 1 < copy.size(); ++i) {
    if (!IsKeyLine(copy[i], record.indentation)) continue;
    const size_t start = copy[i].find('>') + 1;
    const size_t end = copy[i].find("</");
    if (end == std::string::npos) continue;
    const std::string value = copy[i].substr(start, end - start);
    std::string renamed = value + "_VKB" + std::to_string(number);
    if (!name.empty() && value.starts_with("UNITCLASS_")) renamed = "UNITCLASS_" + name;
    if (!name.empty() && value.starts_with("UNIT_")) renamed = "UNIT_" + name;
    copy[i].replace(start, end - start, renamed);
  }
  for (int field = 0; static_cast<int>(copy.size()) < record_lines; ++field) {
    const std::string name = "iBenchField" + std::to_string(field);
    copy.insert(copy.end() - 1, record.indentation + "\t<" + name + ">" +
                                    std::to_string((number * 7 + field) % 13) + "</" + name + ">");
  }
  return copy;
}

// The file grown to about `target` lines by invented records after each of its own; the file's
// own line end is kept. The first invented units take the names of `names` the file lacks.
// Returns the number of records it holds.
int Grow(const fs::path& path, int target, int record_lines,
         const std::vector<std::string>& names = {}) {
  const std::string text = ReadFile(path);
  const std::string end = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t next = text.find(end, at);
    lines.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next == std::string::npos ? text.size() : next + end.size();
  }
  const std::vector<Record> records = FindRecords(lines);
  if (records.empty()) throw std::runtime_error("no records in " + path.string());
  size_t own_lines = 0;
  for (const Record& record : records) own_lines += record.last - record.first + 1;
  const double average =
      std::max<double>(record_lines, static_cast<double>(own_lines) / records.size());
  const int missing = std::max(0, target - static_cast<int>(lines.size()));
  const int copies = static_cast<int>(missing / average + 0.5);

  std::vector<std::string> free_names;
  for (const std::string& name : names) {
    if (text.find("<Class>UNITCLASS_" + name + "<") == std::string::npos &&
        text.find("<Type>UNITCLASS_" + name + "<") == std::string::npos) {
      free_names.push_back(name);
    }
  }
  std::vector<std::string> grown;
  size_t next_line = 0;
  int number = 0;
  for (size_t r = 0; r < records.size(); ++r) {
    const Record& record = records[r];
    grown.insert(grown.end(), lines.begin() + next_line, lines.begin() + record.last + 1);
    next_line = record.last + 1;
    const int here = copies / static_cast<int>(records.size()) +
                     (static_cast<int>(r) < copies % static_cast<int>(records.size()) ? 1 : 0);
    for (int c = 0; c < here; ++c) {
      // Copies of every record in turn, so that each kind of record is there many times.
      const Record& source = records[(r + c) % records.size()];
      if (source.indentation != record.indentation) continue;
      const std::string name =
          number < static_cast<int>(free_names.size()) ? free_names[number] : "";
      const auto copy = InventedCopy(lines, source, ++number, record_lines, name);
      grown.insert(grown.end(), copy.begin(), copy.end());
    }
  }
  grown.insert(grown.end(), lines.begin() + next_line, lines.end());
  std::string out;
  for (size_t i = 0; i < grown.size(); ++i) {
    out += grown[i];
    if (i + 1 < grown.size()) out += end;
  }
  WriteFile(path, out);
  return static_cast<int>(records.size()) + number;
}

// --- The data folder, the options and the inputs

struct Setup {
  fs::path root;
  generation::GenerationInputs inputs;
  std::vector<std::string> notes;  // what was made, printed at the end
};

fs::path MakeRoot() {
  const char* chosen = getenv("XML_STAGES_BENCH_DIR");
  const char* temp = getenv("TMPDIR");
  std::error_code ec;
  const std::string base = chosen && *chosen                  ? chosen
                           : fs::is_directory("/dev/shm", ec) ? "/dev/shm"
                           : temp && *temp                    ? temp
                                                              : "/tmp";
  std::string pattern = base + "/xml-stages-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  return pattern;
}

bool SampleHasUnit(const fs::path& data, const std::string& identifier) {
  for (const auto& entry : fs::directory_iterator(data / "New")) {
    if (platform::AsciiLower(entry.path().filename().string()) ==
        platform::AsciiLower(identifier)) {
      return true;
    }
  }
  return false;
}

// Templates for 10 new units of each kind; returns the new-unit sections of a configuration.
std::string MakeNewUnits(const fs::path& data) {
  std::string sections;
  for (const UnitSample& sample : kUnitSamples) {
    sections += "[Settings " +
                std::string(sample.kind == catalogue::kAirUnits   ? "air"
                            : sample.kind == catalogue::kSeaUnits ? "navy"
                                                                  : "land") +
                " new unit]\r\n";
    int made = 0;
    for (int row = 1; row <= catalogue::RowCount(sample.kind) && made < kUnitsPerKind; ++row) {
      const std::string identifier = catalogue::UnitIdentifier(sample.kind, row);
      if (SampleHasUnit(data, identifier)) continue;
      const fs::path folder = data / "New" / identifier;
      fs::copy(data / "New" / sample.folder, folder, fs::copy_options::recursive);
      const std::string name = "VKBUNIT" + std::to_string(sample.kind) + "X" + std::to_string(row);
      WriteFile(folder / "ForAll.XML",
                ReplaceAll(ReadFile(folder / "ForAll.XML"), sample.name, name));
      sections += identifier + "=" + sample.model + "\r\n";
      ++made;
    }
  }
  return sections;
}

// A main window of fake controls whose grids hold the catalogue's rows, brought to its initial
// state and then given the configuration, as the window reads a file the user picked.
config::OptionSnapshot ReadOptions(const fs::path& file, const fs::path& data) {
  config_test::FakeControls controls = config_test::MainWindowControls();
  for (int kind = catalogue::kAirUnits; catalogue::IsKnownKind(kind); ++kind) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int row = 1; row <= catalogue::RowCount(kind); ++row) {
      rows.emplace_back(catalogue::UnitIdentifier(kind, row), catalogue::DefaultValue(kind));
    }
    controls.AddGrid(catalogue::EditorName(kind), std::move(rows));
  }
  config::OptionRules rules(controls);
  rules.InitialiseControls();
  config::ReadContext context;
  context.accept = config::FolderAcceptor(data);
  context.group_open = [](std::string_view) { return true; };
  if (!config::ReadConfiguration(rules, file, context)) {
    throw std::runtime_error("the configuration was not read completely");
  }
  return config::TakeSnapshot(controls, "Russian");
}

Setup& TheSetup() {
  static Setup setup = [] {
    Setup made;
    made.root = MakeRoot();
    const fs::path data = made.root / "DATA";
    fs::copy(VORNAK_SAMPLE_DATA, data, fs::copy_options::recursive);
    for (const BaseFile& file : kBaseFiles) {
      const fs::path path = data / "XML" / file.name;
      const bool units = std::string_view(file.name).starts_with("CIV4Unit");
      const int records = Grow(path, file.lines, file.record_lines,
                               units ? kGameUnits : std::vector<std::string>{});
      const size_t lines = xmlengine::Document(ReadFile(path)).size();
      made.notes.push_back(std::string(file.name) + ": " + std::to_string(lines) + " lines, " +
                           std::to_string(records) + " records");
    }
    const std::string units = MakeNewUnits(data);
    const fs::path config = made.root / "Rules+30.vkm";
    WriteFile(config, ReadFile(VORNAK_RULES_CONFIG) + units);
    fs::create_directories(made.root / "Game/Mods");
    WriteFile(made.root / "Game/Civ4BeyondSword.exe", "MZ");
    fs::create_directories(made.root / "Settings");
    fs::create_directories(made.root / "Desktop");
    made.inputs.data_folder = data;
    made.inputs.game_folder = (made.root / "Game").string() + "/";
    made.inputs.game_settings_folder = (made.root / "Settings").string();
    made.inputs.folder_name = "Bench";
    made.inputs.options = ReadOptions(config, data);
    made.inputs.desktop_folder = made.root / "Desktop";
    made.inputs.configuration_text = "[Main]\r\n";
    made.inputs.make_shortcut = false;
    int chosen = 0;
    for (int kind = catalogue::kAirUnits; kind <= catalogue::kLandUnits; ++kind) {
      for (const auto& row : made.inputs.options.Grid(catalogue::EditorName(kind))) {
        chosen += catalogue::IsRowChosen(row.value);
      }
    }
    made.notes.push_back("new units chosen: " + std::to_string(chosen));
    return made;
  }();
  return setup;
}

// --- The run's XML stages

struct StageRun {
  std::set<int> rows;               // the rows that ran
  std::vector<fs::path> xml_files;  // what they wrote, in the staging folder
  std::vector<std::string> misses;
  std::vector<std::string> skipped;
  std::vector<std::string> problems;
};

// Runs the rows of `rows` (every row when empty) as the pipeline does, on a new staging folder,
// and saves the open files. `opening` collects the rows that opened a game file.
StageRun RunStages(const fs::path& staging, const std::set<int>& rows, std::set<int>* opening) {
  Setup& setup = TheSetup();
  generation::RunLog log;
  generation::ModWriter writer(setup.inputs.data_folder, staging, log, false);
  generation::GameFiles files(writer);
  generation::StageContext context{setup.inputs, files, log, setup.root / "Game/Mods/Bench",
                                   {},           {}};
  StageRun run;
  for (const generation::Stage& stage : generation::Stages()) {
    if (!rows.empty() && !rows.contains(stage.number)) continue;
    if (!stage.condition(context)) continue;
    if (stage.run && !(stage.waits && stage.waits(context))) {
      const size_t open = files.open_count();
      stage.run(context);
      run.rows.insert(stage.number);
      if (opening && files.open_count() > open) opening->insert(stage.number);
    } else {
      log.Skipped(stage.number, std::string(stage.name));
    }
  }
  files.SaveAll();
  for (const fs::path& written : log.written()) {
    if (platform::AsciiLower(written.extension().string()) == ".xml") {
      run.xml_files.push_back(staging / written);
    }
  }
  for (const auto& miss : log.misses()) {
    run.misses.push_back(miss.file.string() + ": " + miss.what);
  }
  run.skipped = log.skipped();
  run.problems = log.problems();
  return run;
}

// The rows measured and the files they write, from one run of the whole table and one of the
// rows alone.
struct Plan {
  std::set<int> rows;
  StageRun sample;
};

const Plan& ThePlan() {
  static const Plan plan = [] {
    Setup& setup = TheSetup();
    Plan made;
    std::set<int> opening;
    const fs::path whole = setup.root / "whole";
    fs::create_directories(whole);
    RunStages(whole, {}, &opening);
    made.rows = kXmlRows;
    made.rows.insert(opening.begin(), opening.end());
    const fs::path staging = setup.root / "plan";
    fs::create_directories(staging);
    made.sample = RunStages(staging, made.rows, nullptr);
    return made;
  }();
  return plan;
}

void XmlStages(benchmark::State& state) {
  Setup& setup = TheSetup();
  const Plan& plan = ThePlan();
  const int reports = errors::Processor().report_count();
  int number = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path staging = setup.root / ("stage" + std::to_string(number++ % 2));
    fs::remove_all(staging);
    fs::create_directories(staging);
    state.ResumeTiming();
    const StageRun run = RunStages(staging, plan.rows, nullptr);
    benchmark::DoNotOptimize(run.xml_files.size());
  }
  if (errors::Processor().report_count() != reports) state.SkipWithError("a stage reported errors");
  state.counters["xml_files"] = static_cast<double>(plan.sample.xml_files.size());
}

void LoadSave(benchmark::State& state) {
  Setup& setup = TheSetup();
  const Plan& plan = ThePlan();
  const fs::path out = setup.root / "load-save";
  fs::create_directories(out);
  xmlengine::Engine engine;
  xmlengine::Document document;
  for (auto _ : state) {
    for (const fs::path& file : plan.sample.xml_files) {
      xmlengine::LoadDocument(file, document);
      benchmark::DoNotOptimize(document.size());
      if (!engine.SaveDocument(out, file.filename().string(), document, false)) {
        state.SkipWithError("a file could not be saved");
      }
    }
  }
}

double Minimum(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}
BENCHMARK(XmlStages)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(LoadSave)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", Minimum);

// Keeps the median and the minimum real time of each benchmark for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Aggregate) continue;
      const std::string name = run.run_name.function_name;
      if (run.aggregate_name == "median") {
        median[name] = run.GetAdjustedRealTime();
        cpu_median[name] = run.GetAdjustedCPUTime();
      }
      if (run.aggregate_name == "min") minimum[name] = run.GetAdjustedRealTime();
    }
  }
  std::map<std::string, double> median;
  std::map<std::string, double> minimum;
  std::map<std::string, double> cpu_median;  // less disturbed by other work on a shared machine
};

}  // namespace

int main(int argc, char** argv) {
  testing_support::InterleavedArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  if (benchmark::ReportUnrecognizedArguments(*arguments.argc(), arguments.argv())) return 1;
  const Setup& setup = TheSetup();
  const Plan& plan = ThePlan();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nData folder in %s:\n", setup.root.c_str());
  for (const std::string& note : setup.notes) std::printf("  %s\n", note.c_str());
  std::printf("Rows measured:");
  for (int row : plan.rows) {
    std::printf(" %d%s", row, plan.sample.rows.contains(row) ? "" : "(not run)");
  }
  std::printf("\nFiles they write (%zu):", plan.sample.xml_files.size());
  for (const fs::path& file : plan.sample.xml_files) {
    std::printf(" %s", file.filename().c_str());
  }
  std::printf("\nEdits that changed nothing: %zu; rows skipped: %zu; problems: %zu\n",
              plan.sample.misses.size(), plan.sample.skipped.size(), plan.sample.problems.size());
  for (const std::string& miss : plan.sample.misses) std::printf("  missed %s\n", miss.c_str());
  for (const std::string& row : plan.sample.skipped) std::printf("  skipped %s\n", row.c_str());
  for (const std::string& what : plan.sample.problems) std::printf("  problem %s\n", what.c_str());

  const double work = reporter.median["XmlStages"], base = reporter.median["LoadSave"];
  const double work_min = reporter.minimum["XmlStages"], base_min = reporter.minimum["LoadSave"];
  if (base > 0 && base_min > 0) {
    const double ratio = work / base, ratio_min = work_min / base_min;
    std::printf("XML stages %.1f ms, load+save %.1f ms (medians; minima %.1f and %.1f ms)\n", work,
                base, work_min, base_min);
    std::printf("%-44s median %5.2f   min %5.2f   goal <= 10.0: %s\n",
                "XML stages / load+save of their files", ratio, ratio_min,
                ratio <= 10.0 && ratio_min <= 10.0 ? "met" : "NOT MET");
    const double cpu_base = reporter.cpu_median["LoadSave"];
    if (cpu_base > 0) {
      std::printf("%-44s median %5.2f (%.1f and %.1f ms)\n", "  the same in CPU time",
                  reporter.cpu_median["XmlStages"] / cpu_base, reporter.cpu_median["XmlStages"],
                  cpu_base);
    }
  }
  if (!getenv("XML_STAGES_BENCH_KEEP")) {
    std::error_code ec;
    fs::remove_all(setup.root, ec);
  }
  benchmark::Shutdown();
  return 0;
}
