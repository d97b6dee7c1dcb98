/*
 * Runs the lang-check subcommand: it reads its arguments, builds every designed window offscreen
 * under a Qt application, then checks the pack folder against those windows and prints the report.
 * The windows are built with silent scripted dialogs, which are removed again before the check.
 * With --missing, the missing entries are also written to a file, after the report is printed. The
 * exit status follows kUsage: 0 complete, 1 findings, 2 argument errors.
 */
#include "apps/vornak-gen/lang_check_command.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "apps/vornak-gen/offscreen_environment.h"
#include "lang/pack_check.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "ui/configurator/window_catalogue.h"

namespace {

namespace fs = std::filesystem;

// Goes to standard output on --help, and to standard error on every argument error.
constexpr char kUsage[] =
    "usage: vornak-gen lang-check [--data DIR] [--missing FILE] PACK_FOLDER\n"
    "Checks the language pack in PACK_FOLDER (Language/<L>/ with <L>.txt and ULanguage.txt)\n"
    "against the designed texts of every window and lists: malformed lines (skipped when the\n"
    "pack loads), entries that name no window or control, texts whose placeholders differ from\n"
    "the designed ones, and designed Russian texts the pack has no entry for.\n"
    "  --data DIR      the DATA folder the windows are built on (default: the DATA folder of the\n"
    "                  pack's program folder, two levels above PACK_FOLDER)\n"
    "  --missing FILE  also writes the missing entries as pack lines, the designed text of each\n"
    "                  as comment lines, ready to be translated and appended to the pack\n"
    "exit status: 0 the pack is complete; 1 it has findings; 2 wrong arguments\n";

}  // namespace

int LangCheckCommand(const std::vector<std::string_view>& args, const char* program_path) {
  std::optional<fs::path> data;
  std::optional<fs::path> missing;
  std::optional<fs::path> pack;
  // A --help reached before any error exits 0 at once. An option must have a following value,
  // otherwise it falls through to the error branch. Only the first bare word becomes the pack, so
  // a second one, an unknown option or a trailing "--data" all give exit 2.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (args[i] == "--data" && i + 1 < args.size()) {
      data = fs::absolute(std::string(args[++i]));
    } else if (args[i] == "--missing" && i + 1 < args.size()) {
      missing = fs::absolute(std::string(args[++i]));
    } else if (!pack && !args[i].empty() && args[i][0] != '-') {
      pack = fs::absolute(std::string(args[i]));
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (!pack) {
    std::cerr << kUsage;
    return 2;
  }
  // Checked before Qt is started, so a bad path costs nothing and exits 2.
  if (!platform::IsDirectory(*pack)) {
    std::cerr << "vornak-gen: " << pack->string() << " is not a folder\n";
    return 2;
  }
  // Must run before QApplication is constructed, because the platform and runtime folder are taken
  // from the environment at that point.
  vornak_gen::PrepareOffscreenEnvironment();
  int argc = 1;
  // QApplication keeps references to argc and argv, so both stay in scope for as long as app
  // lives.
  char* argv[] = {const_cast<char*>(program_path), nullptr};
  QApplication app(argc, argv);
  // Any dialog raised while the windows are built goes to scripted dialogs that print nothing;
  // they are uninstalled again before the pack is checked.
  platform::ScriptedDialogs dialogs(/*echo=*/false);
  platform::SetCurrentDialogs(&dialogs);
  // The pack's program folder is two levels up (<program>/Language/<L>); its DATA folder is the
  // one the windows are built on unless another is given.
  const auto windows =
      ui::DesignedWindows(pack->parent_path().parent_path(), data.value_or(fs::path()));
  platform::SetCurrentDialogs(nullptr);
  const lang::PackCheckReport report = lang::CheckPack(*pack, windows);
  std::cout << lang::FormatReport(report);
  if (missing) {
    platform::WriteFileAtomic(*missing, lang::MissingAsPackText(report));
    std::cout << report.missing.size() << " missing entries written to " << missing->string()
              << "\n";
  }
  // Any finding in the report makes the exit status 1, whether or not the missing file was
  // written.
  return report.Clean() ? 0 : 1;
}
