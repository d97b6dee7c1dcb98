// The mod check of a mod of the game's size against a game folder of the game's size, against one
// plain libxml2 parse of the same files (the mod's XML files and the game's). Both are made at the
// start from the sample data (in /dev/shm, or MOD_CHECK_BENCH_DIR; kept when MOD_CHECK_BENCH_KEEP
// is set): the sample game's schemas and records, with a unit file of about 25,000 lines, unit
// classes and art defines of 800 units and text files of 36,000 keys in the game, and the mod's
// own unit, class, art and text files for the same 800 units, every reference resolved. Goal: the
// check takes at most 3 times the parse.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generation/mod_check/mod_check.h"
#include "platform/file_io.h"
#include "tests/support/interleaved_arguments.h"
#include "tests/support/ratio_reporter.h"

namespace {

namespace fs = std::filesystem;
namespace mc = generation::mod_check;

constexpr int kUnits = 800;
constexpr int kTextFiles = 6;
constexpr int kTextsPerFile = 6000;

std::string Read(const fs::path& file) { return platform::ReadFileBytes(file).value_or(""); }

// The first record `<tag>...</tag>` of a sample file, with its line break.
std::string FirstRecord(const std::string& text, const std::string& tag) {
  const size_t begin = text.rfind('\n', text.find("<" + tag + ">")) + 1;
  const std::string close = "</" + tag + ">\r\n";
  const size_t end = text.find(close, begin) + close.size();
  return text.substr(begin, end - begin);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string File(const std::string& root, const std::string& schema, const std::string& list,
                 const std::string& records) {
  const std::string open = list.empty() ? "" : "\t<" + list + ">\r\n";
  const std::string close = list.empty() ? "" : "\t</" + list + ">\r\n";
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- Invented for the benchmark "
         "-->\r\n<" +
         root + " xmlns=\"" + schema + "\">\r\n" + open + records + close + "</" + root + ">\r\n";
}

struct Setup {
  fs::path root;
  fs::path game;
  fs::path mod;
  std::vector<fs::path> files;  // every XML file the check reads
  uintmax_t bytes = 0;
  std::string totals;
};

Setup MakeSetup() {
  Setup setup;
  const char* dir = std::getenv("MOD_CHECK_BENCH_DIR");
  setup.root = fs::path(dir ? dir : (fs::exists("/dev/shm") ? "/dev/shm" : "/tmp")) /
               "vornak-mod-check-bench";
  fs::remove_all(setup.root);
  setup.game = setup.root / "Beyond the Sword";
  setup.mod = setup.game / "Mods" / "Bench";
  fs::create_directories(setup.mod);
  fs::copy(VORNAK_SAMPLE_GAME, setup.game, fs::copy_options::recursive);

  const fs::path data = fs::path(VORNAK_SAMPLE_DATA) / "XML";
  const std::string unit = FirstRecord(Read(data / "CIV4UnitInfos.xml"), "UnitInfo");
  const std::string unit_class =
      FirstRecord(Read(data / "CIV4UnitClassInfos.xml"), "UnitClassInfo");
  const std::string art = FirstRecord(Read(data / "CIV4ArtDefines_Unit.xml"), "UnitArtInfo");
  std::string units, classes, arts, texts;
  for (int i = 0; i < kUnits; ++i) {
    const std::string name = "BENCH_" + std::to_string(i);
    units += ReplaceAll(ReplaceAll(unit, "UNIT_FIGHTER", "UNIT_" + name), "UNITCLASS_FIGHTER",
                        "UNITCLASS_" + name);
    classes += ReplaceAll(unit_class, "_FIGHTER", "_" + name);
    arts += ReplaceAll(art, "_FIGHTER", "_" + name);
    for (const std::string& key : {"TXT_KEY_UNIT_" + name, "TXT_KEY_UNIT_" + name + "_PEDIA"}) {
      texts += "\t<TEXT>\r\n\t\t<Tag>" + key +
               "</Tag>\r\n\t\t<English>Bench unit</English>\r\n\t\t<French>Unite</French>\r\n"
               "\t</TEXT>\r\n";
    }
  }
  // The mod and the game each carry their copy of the unit, class and art files.
  for (const fs::path& assets : {setup.mod / "Assets/XML", setup.game / "Assets/XML"}) {
    const std::string suffix = assets.string().find("Mods") == std::string::npos ? "_Game" : "";
    const auto write = [&](const std::string& relative, const std::string& text) {
      fs::create_directories((assets / relative).parent_path());
      platform::WriteFileBytes(assets / relative, text);
    };
    write("Units/CIV4UnitInfos" + suffix + ".xml",
          File("Civ4UnitInfos", "x-schema:CIV4UnitSchema.xml", "UnitInfos", units));
    write("Units/CIV4UnitClassInfos" + suffix + ".xml",
          File("Civ4UnitClassInfos", "x-schema:CIV4UnitSchema.xml", "UnitClassInfos", classes));
    write("Art/CIV4ArtDefines_Unit" + suffix + ".xml",
          File("Civ4ArtDefines", "x-schema:CIV4ArtDefinesSchema.xml", "UnitArtInfos", arts));
    write("Text/CIV4GameText_Bench" + suffix + ".xml",
          File("Civ4GameText", "x-schema:CIV4GameTextSchema.xml", "", texts));
  }
  // The game's texts: thousands of keys in several files.
  for (int f = 0; f < kTextFiles; ++f) {
    std::string records;
    for (int i = 0; i < kTextsPerFile; ++i) {
      records += "\t<TEXT>\r\n\t\t<Tag>TXT_KEY_GAME_" + std::to_string(f) + "_" +
                 std::to_string(i) +
                 "</Tag>\r\n\t\t<English>Some text of the game</English>\r\n\t\t<French>Un texte "
                 "du jeu</French>\r\n\t\t<German>Ein Text</German>\r\n\t\t<Italian>Un testo"
                 "</Italian>\r\n\t\t<Spanish>Un texto</Spanish>\r\n\t</TEXT>\r\n";
    }
    platform::WriteFileBytes(
        setup.game / ("Assets/XML/Text/CIV4GameText_Game" + std::to_string(f) + ".xml"),
        File("Civ4GameText", "http://www.firaxis.com", "", records));
  }
  for (const fs::path& folder : {setup.mod, setup.game / "Assets"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() == ".xml") {
        setup.files.push_back(entry.path());
        setup.bytes += entry.file_size();
      }
    }
  }
  const mc::ModCheckReport report = mc::CheckMod(setup.mod, setup.game);
  setup.totals = mc::Totals(report);
  for (size_t i = 0; i < report.findings.size() && i < 5; ++i) {
    setup.totals += "\n  " + mc::FormatFinding(report.findings[i]);
  }
  return setup;
}

const Setup& TheSetup() {
  static const Setup setup = MakeSetup();
  return setup;
}

void Parse(benchmark::State& state) {
  const Setup& setup = TheSetup();
  for (auto _ : state) {
    for (const fs::path& file : setup.files) {
      const std::string bytes = Read(file);
      xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "f.xml",
                                         nullptr, XML_PARSE_NONET | XML_PARSE_BIG_LINES);
      benchmark::DoNotOptimize(document);
      xmlFreeDoc(document);
    }
  }
}

void Check(benchmark::State& state) {
  const Setup& setup = TheSetup();
  for (auto _ : state) {
    benchmark::DoNotOptimize(mc::CheckMod(setup.mod, setup.game).findings.size());
  }
}

BENCHMARK(Parse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", testing_support::Minimum);
BENCHMARK(Check)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", testing_support::Minimum);

}  // namespace

int main(int argc, char** argv) {
  testing_support::InterleavedArguments arguments(argc, argv);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  if (benchmark::ReportUnrecognizedArguments(*arguments.argc(), arguments.argv())) return 1;
  const Setup& setup = TheSetup();
  testing_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%zu XML files, %.1f MB, in %s\nthe check found: %s\n", setup.files.size(),
              static_cast<double>(setup.bytes) / 1e6, setup.root.c_str(), setup.totals.c_str());
  reporter.PrintRatio("check / libxml2 parse of the same files", "Check", "Parse", 3.0);
  if (!std::getenv("MOD_CHECK_BENCH_KEEP")) fs::remove_all(setup.root);
  benchmark::Shutdown();
  return 0;
}
