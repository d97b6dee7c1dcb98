/*
 * Runs the generate command without a window. It parses the options, rejects a configuration path
 * that is not a regular file of at most 4 MiB, then starts an offscreen Qt application with
 * scripted dialogs and a headless main window. The run thereby uses the configurator's own
 * settings, game lookup and configuration loading. A GenerationFlow then checks, prepares and runs
 * the generation through TerminalFrontend, which prints findings, progress and the run log. Every
 * exit after the error log is set up goes through finish, which turns a 0 into 3 when errors were
 * reported.
 */
#include "apps/vornak-gen/generate_command.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "apps/vornak-gen/offscreen_environment.h"
#include "errors/error_processor.h"
#include "generation/generation_flow.h"
#include "lang/interface_language.h"
#include "lang/pack_texts.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/data_locations.h"
#include "shell/program_settings.h"
#include "shell/start_up.h"
#include "shell/system_services.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/window_generation_host.h"

namespace {

namespace fs = std::filesystem;

// Defaults describe a plain run: generate into the game folder, in Russian, with a desktop
// shortcut, asking before replacing, and really writing. Optional fields left unset keep the
// window's or the settings file's own choice.
struct Options {
  std::string config;
  std::optional<std::string> data;
  std::optional<std::string> game;
  std::optional<std::string> settings;
  std::optional<std::string> name;
  generation::Target target = generation::Target::kGameFolder;
  std::string language = "Russian";
  std::optional<std::string> desktop;
  std::optional<std::string> program;
  bool shortcut = true;
  bool yes = false;
  bool dry_run = false;
};

constexpr char kUsage[] =
    "usage: vornak-gen generate --config FILE.vkm [--data DIR] [--game DIR]\n"
    "         [--settings DIR] [--name NAME] [--target game|settings]\n"
    "         [--lang LANGUAGE] [--desktop DIR] [--no-shortcut] [--program DIR]\n"
    "         [--yes] [--dry-run]\n"
    "--lang LANGUAGE generates for that interface language: the language's variants of the data\n"
    "and, from the packs in <program>/Language, the texts of the checks (default Russian).\n"
    "Errors go to the error log of the program folder (or of the per-user folder when the\n"
    "program folder cannot be written); its path is printed when there are any.\n"
    "exit status: 0  the mod was generated (or, with --dry-run, would be) and no error was\n"
    "                reported\n"
    "             1  nothing generated: the checks stopped the run, the configuration could not\n"
    "                be read completely, the mod folder exists without --yes, or the run failed\n"
    "                (the previous mod is unchanged)\n"
    "             2  wrong arguments, no DATA folder, or --config is not a readable regular file\n"
    "                of at most 4 MiB\n"
    "             3  the mod was generated, but errors were reported (see the error log)\n"
    "             4  the mod was generated and is in place, but the mod check found errors:\n"
    "                the game may fail to load it (the lines above; the report is ModCheck.txt\n"
    "                beside the error log)\n";

// Prints the usage on stderr and returns the exit status for wrong arguments.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// A configuration file is small; anything larger is not one.
constexpr uintmax_t kMaxConfigurationBytes = 4 * 1024 * 1024;

// Why `path` cannot be read as a configuration file, or nullopt. Decided on the file's status
// before anything opens it: a folder would read as an empty configuration, and a FIFO or a device
// would block the reading or never end it.
std::optional<std::string> ConfigurationFileProblem(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing file gets its own message, ahead of any other status error.
  if (status.type() == fs::file_type::not_found) return "no configuration file";
  if (ec) return "the configuration file cannot be examined (" + ec.message() + "):";
  if (!fs::is_regular_file(status)) return "the configuration is not a regular file:";
  const uintmax_t size = fs::file_size(path, ec);
  // A size that cannot be read gets the same message as a file over 4 MiB.
  if (ec || size > kMaxConfigurationBytes) {
    return "the configuration file is larger than 4 MiB, so it is no configuration file:";
  }
  return std::nullopt;
}

// The three flags take no value; every other option consumes the next word. A missing value, an
// unknown option, or a --target other than game or settings fails the whole parse. A repeated
// option keeps its last value, and --config is required.
std::optional<Options> Parse(const std::vector<std::string_view>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // value moves i past the word it returns, so the loop goes on after the option's value.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return std::string(args[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--yes") {
      options.yes = true;
    } else if (arg == "--dry-run") {
      options.dry_run = true;
    } else if (arg == "--no-shortcut") {
      options.shortcut = false;
    } else if (!(v = value())) {
      return std::nullopt;
    } else if (arg == "--config") {
      options.config = *v;
    } else if (arg == "--data") {
      options.data = v;
    } else if (arg == "--game") {
      options.game = v;
    } else if (arg == "--settings") {
      options.settings = v;
    } else if (arg == "--name") {
      options.name = v;
    } else if (arg == "--target") {
      if (*v != "game" && *v != "settings") return std::nullopt;
      options.target =
          *v == "game" ? generation::Target::kGameFolder : generation::Target::kSettingsFolder;
    } else if (arg == "--lang") {
      options.language = *v;
    } else if (arg == "--desktop") {
      options.desktop = v;
    } else if (arg == "--program") {
      options.program = v;
    } else {
      return std::nullopt;
    }
  }
  if (options.config.empty()) return std::nullopt;
  return options;
}

// The mod was generated, but the run reported errors into the error log.
constexpr int kExitErrorsReported = 3;
// The mod was generated and is in place, but the mod check found errors in it.
constexpr int kExitModCheckErrors = 4;

std::string Utf8(std::string_view ansi) { return platform::Cp1251ToUtf8(ansi); }
// Turns the path into the absolute ANSI text that the program settings store.
std::string Ansi(const fs::path& path) { return platform::PathToAnsi(fs::absolute(path)); }

// The generation's frontend on the terminal: findings and results on stdout, what stops the run
// on stderr, the replace question answered by --yes, the progress in steps of 10 %.
class TerminalFrontend : public generation::Frontend {
 public:
  explicit TerminalFrontend(bool yes) : yes_(yes) {}

  // Memo lines are printed only when the findings have a warnings page; a blocking result adds one
  // line on stderr that points up at them.
  void ShowFindings(const generation::CheckResult& findings) override {
    if (findings.warnings_page) {
      for (const auto& line : findings.memo) std::cout << Utf8(line) << "\n";
    }
    if (findings.blocking) {
      std::cerr << "vornak-gen: the settings have errors that stop the generation (above)\n";
    }
  }

  void ReportProblem(const std::string& problem) override {
    std::cerr << "vornak-gen: " << Utf8(problem) << "\n";
  }

  // Without --yes the replacement is refused after listing everything it would replace: the
  // folders, the launcher if there is one, and the settings files.
  bool ConfirmReplace(const generation::ModFolders& folders) override {
    if (yes_) return true;
    std::cerr << "vornak-gen: the mod folder, its launcher or settings files exist and would be "
                 "replaced:\n";
    for (const auto& folder : folders.replaced) std::cerr << "  " << folder.string() << "\n";
    if (!folders.launcher.empty()) std::cerr << "  " << folders.launcher.string() << "\n";
    for (const auto& file : folders.settings_files) std::cerr << "  " << file.string() << "\n";
    std::cerr << "give --yes to replace it\n";
    return false;
  }

  // The dry-run flag and the mod folder are kept for ShowEnd's wording and its closing line.
  void BeginRun(const generation::GenerationInputs& inputs,
                const generation::ModFolders& folders) override {
    dry_run_ = inputs.dry_run;
    mod_ = folders.mod;
    std::cout << (dry_run_ ? "dry run: would generate " : "generating ") << Utf8(inputs.folder_name)
              << " into " << mod_.string() << "\n";
  }

  void ShowProgress(const generation::Progress& progress) override {
    // Whole percents, rounded down: position 37 of maximum 200 gives 18, and a zero maximum counts
    // as 0.
    const int percent = progress.maximum > 0 ? progress.position * 100 / progress.maximum : 0;
    // A jump prints where it lands. From 0, the next line is at 10 or more, say 13; after that, at
    // 23 or more. 100 is printed every time it is reached.
    if (percent >= shown_percent_ + 10 || percent == 100) {
      shown_percent_ = percent;
      std::cout << "  " << percent << "%\n";
    }
  }

  // Failure goes to stderr and skips the closing line that says where the mod is; everything
  // before that is printed in both cases.
  void ShowEnd(const generation::RunResult& result, const generation::RunLog& log) override {
    const auto written = log.written();
    std::cout << (dry_run_ ? "would write " : "wrote ") << written.size() << " files:\n";
    for (const auto& file : written) std::cout << "  " << file.string() << "\n";
    for (const auto& row : log.skipped()) std::cout << "skipped row " << row << "\n";
    // Per row: how much it wrote, and the sources it did not find.
    for (const auto& row : log.rows()) {
      // A row with number 0 or less is printed without a row prefix.
      const std::string where = row.number > 0 ? "row " + std::to_string(row.number) + " " : "";
      std::cout << where << row.name << ": " << (dry_run_ ? "would write " : "wrote ")
                << row.written.size() << (row.written.size() == 1 ? " file" : " files");
      if (!row.missing.empty()) {
        std::cout << ", " << row.missing.size()
                  << (row.missing.size() == 1 ? " source missing" : " sources missing");
      }
      std::cout << "\n";
      for (const auto& source : row.missing) {
        std::cout << "  missing source: " << source.string() << "\n";
      }
    }
    for (const auto& problem : log.problems()) std::cout << "problem: " << Utf8(problem) << "\n";
    for (const auto& warning : log.warnings()) std::cout << "warning: " << Utf8(warning) << "\n";
    // Edits that found nothing to change, by file.
    std::map<fs::path, std::vector<std::string>> misses;
    for (const auto& miss : log.misses()) misses[miss.file].push_back(miss.what);
    for (const auto& [file, what] : misses) {
      std::cout << what.size() << (what.size() == 1 ? " edit" : " edits") << " changed nothing in "
                << file.string() << ":\n";
      for (const auto& text : what) std::cout << "  " << Utf8(text) << "\n";
    }
    const generation::RunLog::ModCheck check = log.mod_check();
    if (check.ran) {
      std::cout << "mod check: " << check.totals << "\n";
      for (const auto& line : check.lines) std::cout << "  " << Utf8(line) << "\n";
      if (!check.report.empty()) std::cout << "mod check report: " << check.report.string() << "\n";
    }
    // Mod check errors on a successful run are only reported here; GenerateCommand turns them into
    // exit 4.
    if (result.succeeded && check.errors > 0) {
      std::cerr << "vornak-gen: the mod check found " << check.errors
                << (check.errors == 1 ? " error" : " errors")
                << ": the game may fail to load the mod, which is installed all the same (above"
                << (check.report.empty() ? "" : "; the report is " + check.report.string())
                << ")\n";
    }
    if (!result.succeeded) {
      std::cerr << "vornak-gen: the generation failed: " << Utf8(result.failure)
                << (result.previous_mod_unchanged ? "; the previous mod is unchanged" : "") << "\n";
      return;
    }
    std::cout << (dry_run_ ? "the mod would be in " : "the mod is in ") << mod_.string() << "\n";
  }

 private:
  bool yes_;
  bool dry_run_ = false;
  fs::path mod_;
  // It starts at -10 so that a first progress of 0 % already counts as a step of 10 and is
  // printed.
  int shown_percent_ = -10;
};

// The generation window's texts of the checks in the language of the run: the built-in ones,
// replaced by what the program folder's packs say for the window.
generation::CheckTexts CheckTextsIn(const std::string& language, const fs::path& program_folder) {
  // For Russian the built-in texts are used as they are, and no pack is read.
  generation::CheckTexts texts = generation::CheckTexts::BuiltIn();
  if (lang::IsRussian(language)) return texts;
  lang::TranslationStore store;
  lang::LoadLanguageStore(store, {}, program_folder / "Language", language);
  // take replaces a text only when the store has one for that TForm4 label. The hint flag tells
  // two texts under one label apart: MSG1 fills game_folder_wrong without it and
  // settings_folder_wrong with it.
  const auto take = [&store](const char* label, bool hint, std::string& text) {
    if (auto found = lang::StoreText(store, "TForm4", label, hint, text)) text = std::move(*found);
  };
  take("MSG1", false, texts.game_folder_wrong);
  take("MSG1", true, texts.settings_folder_wrong);
  take("MSG5", false, texts.files_missing);
  take("MSG5", true, texts.nothing_chosen);
  take("MSG9", true, texts.speeds);
  take("MSG6", false, texts.privateer_line);
  take("MSG6", true, texts.destroyer_line);
  take("MSG4", false, texts.vtol_aircraft);
  take("MSG4", true, texts.vtol_carriers);
  take("MSG8", false, texts.atomic_bombers);
  std::string memo = texts.memo_header;
  if (auto found = lang::StoreText(store, "TForm4", "Memo1", false, memo)) {
    // Only the memo's first line, up to the first CRLF, becomes the header; with no CRLF the whole
    // text is taken.
    texts.memo_header = found->substr(0, found->find("\r\n"));
  }
  return texts;
}

// Without --game the run takes the first game of the search order: the user learns which when
// there was a choice, and where the search looked when it found none.
void TellWhichGame(const std::string& game_folder, const fs::path& settings_file,
                   const shell::GameLookup& lookup) {
  // An empty game folder means the search found nothing, so the message lists every searched place
  // on stderr, in search order.
  if (game_folder.empty()) {
    std::cerr << "vornak-gen: no game found; searched the settings file " << settings_file.string()
              << ", the registry store, ";
    for (const auto& place : lookup.steam_and_wine_searched) std::cerr << place << ", ";
    std::cerr << "the default places under " << lookup.program_files.string()
              << "; give the game folder with --game (vornak-gen detect lists the search)\n";
    return;
  }
  const auto& found = lookup.steam_and_wine;
  // The origin defaults to the two sources outside the Steam and Wine search; a search candidate
  // with the same real path replaces it with that candidate's origin and source.
  const fs::path chosen = platform::PathFromUserText(game_folder);
  std::string origin = "the settings file or the registry store";
  for (const auto& candidate : found) {
    if (platform::RealPath(candidate.game_folder) == platform::RealPath(chosen)) {
      origin =
          std::string(shell::GameOriginName(candidate.origin)) + ", " + candidate.source.string();
      break;
    }
  }
  // The count of games besides the chosen one is the number of search results, minus one when the
  // chosen game is among them. For example, two Steam games with the chosen one among them give 1,
  // and one search result plus a game from the settings file also give 1; either way the note is
  // printed.
  const size_t others = found.size() - (origin.starts_with("the settings") ? 0 : 1);
  if (others > 0) {
    std::cout << "several games found (vornak-gen detect lists them); using the first: "
              << chosen.string() << " (" << origin << ")\n";
  }
}

}  // namespace

// Returns the statuses that kUsage describes. A 2 comes before Qt starts for bad arguments or a
// bad configuration path, and afterwards only for a missing DATA folder.
int GenerateCommand(const std::vector<std::string_view>& args, const char* program_path) {
  // --help is recognized only as the sole argument; anywhere else Parse treats it as an unknown
  // option.
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage;
    return 0;
  }
  const auto options = Parse(args);
  if (!options) return Usage();
  const fs::path config = fs::absolute(options->config);
  if (const auto problem = ConfigurationFileProblem(config)) {
    std::cerr << "vornak-gen: " << *problem << " " << config << "\n";
    return 2;
  }
  vornak_gen::PrepareOffscreenEnvironment();
  // QApplication keeps references to argc and argv, so both must outlive app in this frame. Only
  // the program path is passed, none of the command's options.
  int argc = 1;
  char* argv[] = {const_cast<char*>(program_path), nullptr};
  QApplication app(argc, argv);
  // Dialogs that the window code opens go to these scripted ones, echoed to the terminal; finish
  // clears the pointer before dialogs is destroyed.
  platform::ScriptedDialogs dialogs(/*echo=*/true);
  platform::SetCurrentDialogs(&dialogs);
  lang::SetInterfaceLanguage(options->language);

  ui::MainWindowSetup setup;
  setup.paths = shell::DefaultStartUpPaths();
  // The executable is set to Vornak.TQ in the chosen program folder, as if the configurator itself
  // were started there.
  setup.paths.program_folder =
      options->program ? fs::absolute(*options->program) : platform::ExecutablePath().parent_path();
  setup.paths.executable = setup.paths.program_folder / "Vornak.TQ";
  // Errors are logged where the window would log them, from the first one on.
  shell::SetUpLocationsAndErrorLog(setup.paths);
  // Every way out after this point says where the errors went; a run that reported any does not
  // end with success.
  const auto finish = [](int code) {
    platform::SetCurrentDialogs(nullptr);
    // A run that reported errors never returns 0: 0 becomes 3, and a failure code such as 1 or 4
    // is kept.
    const int reported = errors::Processor().report_count();
    if (reported == 0) return code;
    const fs::path log = errors::Processor().LogPath();
    std::cerr << "vornak-gen: " << reported << " error(s) reported; "
              << (platform::IsFile(log) ? "the error log is "
                                        : "the error log could not be written: ")
              << log.string() << "\n";
    return code == 0 ? kExitErrorsReported : code;
  };
  setup.headless = true;
  if (options->data) setup.data_folder = fs::absolute(*options->data);
  ui::MainWindow window(std::move(setup));
  // Without --data the window looks for the DATA folder itself; an empty result means neither way
  // found one.
  if (window.data_folder().empty()) {
    std::cerr << "vornak-gen: no DATA folder found; give one with --data\n";
    return finish(2);
  }

  // The window's settings are replaced by a fresh read of the settings file, using the same lookup
  // that TellWhichGame reports on. The game it names is therefore the one this run uses.
  shell::ProgramSettings& settings = window.program_settings();
  const fs::path settings_file =
      shell::ProgramSettingsFolder(window.program_folder()) / "Vornak.ini";
  const shell::GameLookup lookup = shell::DefaultGameLookup();
  settings = shell::ProgramSettings(shell::ReadProgramSettings(settings_file, lookup, {}));
  if (options->game) {
    // --game and --settings override the stored folders.
    settings.set_game_folder(Ansi(*options->game));
  } else {
    TellWhichGame(settings.game_folder(), settings_file, lookup);
  }
  if (options->settings) settings.set_game_settings_folder(Ansi(*options->settings));
  // These run only after the game and settings folders are final, so they work on the folders this
  // run uses.
  window.GameVersionCheck();
  window.ScanExternalComponents();

  if (!window.LoadConfigurationFrom(config)) {
    std::cerr << "vornak-gen: the configuration could not be read completely: " << config << "\n";
    return finish(1);
  }

  ui::WindowGenerationHost host(window, settings);
  TerminalFrontend frontend(options->yes);
  generation::GenerationFlow flow(host, frontend);
  // A false result from the checks ends the run with 1 before anything is prepared.
  if (!flow.Check(CheckTextsIn(options->language, window.program_folder()))) return finish(1);
  generation::RunChoices choices;
  // The name arrives in UTF-8 on the command line and is converted to CP1251 for the generation.
  if (options->name) choices.folder_name = platform::Utf8ToCp1251(*options->name);
  choices.target = options->target;
  choices.make_shortcut = options->shortcut;
  // Without --desktop the shortcut goes to the user's desktop folder.
  choices.desktop_folder = options->desktop
                               ? fs::absolute(*options->desktop)
                               : shell::SpecialFolderPath(platform::ShellFolder::kDesktop);
  choices.dry_run = options->dry_run;
  // No prepared run means nothing is generated, which gives exit 1.
  std::optional<generation::PreparedRun> run = flow.Prepare(choices);
  if (!run) return finish(1);
  const generation::RunResult result = flow.Run(std::move(*run));
  if (!result.succeeded) return finish(1);
  // A success whose mod check found errors gives 4, which finish keeps even when errors were
  // logged.
  return finish(result.check_errors > 0 ? kExitModCheckErrors : 0);
}
