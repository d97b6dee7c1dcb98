/*
 * Starts the external model viewer on one library model and does not wait for it. It reads a unit
 * and a model name, converts them to the library's code page and looks for the folder under DATA
 * Change or New. It then rejects the game's own models and any preview target that did not
 * resolve, and looks up a viewer. Each failure after argument parsing prints one message to err
 * and returns 1; argument errors return 2.
 */
#include "apps/vornak-gen/preview_command.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue/data_folder.h"
#include "catalogue/library_paths.h"
#include "catalogue/model_library.h"
#include "catalogue/model_preview.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/process_start.h"
#include "platform/text.h"
#include "shell/game_location.h"
#include "shell/model_viewer.h"

namespace vornak_gen {

// The leading spaces line the text up under the "usage: " prefix of the main usage lines.
const char kPreviewUsage[] =
    "       vornak-gen preview UNIT_ID MODEL [--kind change|new] [--program DIR]\n";

namespace {

namespace fs = std::filesystem;

// A message of the program (ANSI, CR LF) as a terminal shows it.
std::string ForTerminal(const std::string& ansi) {
  std::string text = platform::Cp1251ToUtf8(ansi);
  // Each CR is erased and the search resumes at the same index, because erase shifts the rest
  // left; "a\r\nb" becomes "a\nb".
  for (size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) {
    text.erase(at, 1);
  }
  return text;
}

int Usage(std::ostream& err) {
  err << "usage: vornak-gen preview UNIT_ID MODEL [--kind change|new] [--program DIR]\n";
  return 2;
}

}  // namespace

int RunPreviewCommand(const std::vector<std::string_view>& args, std::ostream& out,
                      std::ostream& err) {
  std::vector<std::string> names;
  std::string kind = "new";
  fs::path program_folder = platform::ExecutablePath().parent_path();
  // Options may appear anywhere, and bare words are collected in order as the unit and the model.
  // An unknown "--" word, a --kind value other than change or new, or a trailing option with no
  // value each give exit 2.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--kind" && i + 1 < args.size()) {
      kind = args[++i];
      if (kind != "change" && kind != "new") return Usage(err);
    } else if (args[i] == "--program" && i + 1 < args.size()) {
      program_folder = fs::absolute(std::string(args[++i]));
    } else if (args[i].starts_with("--")) {
      return Usage(err);
    } else {
      names.emplace_back(args[i]);
    }
  }
  // Exactly two names are needed: the unit first, the model second.
  if (names.size() != 2) return Usage(err);
  // Names on the command line are UTF-8; the library's names are ANSI.
  const std::string unit = platform::Utf8ToCp1251(names[0]);
  const std::string model = platform::Utf8ToCp1251(names[1]);
  // The check runs on the converted names, the same bytes the library paths are built from.
  if (!catalogue::IsSingleName(unit) || !catalogue::IsSingleName(model)) {
    err << "vornak-gen: UNIT_ID and MODEL are folder names, not paths\n";
    return 2;
  }

  const fs::path data_folder = catalogue::FindDataFolder(program_folder);
  // The relative part is joined with backslashes, like the other library names, for example
  // "New\AV_Biplane\M1".
  const fs::path model_folder = catalogue::LibraryPath(
      data_folder, (kind == "change" ? "Change\\" : "New\\") + unit + "\\" + model);
  // When no data folder was found, the message names program_folder/DATA instead. The names are
  // printed as the user typed them, in UTF-8.
  if (data_folder.empty() || model_folder.empty() || !platform::IsDirectory(model_folder)) {
    err << "vornak-gen: no model " << names[0] << "/" << names[1] << " in "
        << (data_folder.empty() ? program_folder / "DATA" : data_folder).string() << "/"
        << (kind == "change" ? "Change" : "New") << "\n";
    return 1;
  }
  // A folder holding the standard model file is one of the game's own models and is refused before
  // any preview target is looked for.
  if (catalogue::HasFile(model_folder, catalogue::kStandardModelFile)) {
    err << "vornak-gen: " << model_folder.string()
        << " is one of the game's own models; it has no 3D preview\n";
    return 1;
  }
  const catalogue::PreviewTarget target = catalogue::FindPreviewTarget(model_folder, data_folder);
  // Every status except kFound ends the command with 1; only kFound goes on to find a viewer.
  switch (target.status) {
    case catalogue::PreviewTargetStatus::kNoModelIni:
      err << "vornak-gen: nothing to preview: the model has no Model/Model.ini\n";
      return 1;
    case catalogue::PreviewTargetStatus::kUnsafeName:
      err << "vornak-gen: the model's Model.txt or Model.ini names a place outside the data "
             "folder; nothing started\n";
      return 1;
    case catalogue::PreviewTargetStatus::kMissingFile:
      err << "vornak-gen: the model file " << target.file.string() << " is missing\n";
      return 1;
    case catalogue::PreviewTargetStatus::kFound:
      break;
  }

  std::string settings_path;
  const fs::path settings_file = program_folder / "Settings" / "Vornak.ini";
  // A missing settings file or key leaves settings_path empty, and FindViewer is then left with
  // the registry and PATH lookups.
  if (platform::IsFile(settings_file)) {
    settings_path =
        platform::IniFile::Load(settings_file).Get("Settings", "NifSkopePatch").value_or("");
  }
  const shell::GameLookup lookup = shell::DefaultGameLookup();
  const shell::ViewerLocation viewer =
      shell::FindViewer(settings_path, lookup.registry, lookup.path_variable);
  if (viewer.source == shell::ViewerSource::kNone) {
    err << "vornak-gen: " << ForTerminal(shell::ViewerMissingText()) << "\n";
    return 1;
  }
  const catalogue::PreviewCommand command =
      catalogue::MakePreviewCommand(platform::PathFromUserText(viewer.path), target.file);
  const platform::StartedProcess started =
      platform::StartProgram(command.program, command.arguments, command.working_folder);
  // The error text comes from strerror of the saved error number, and is followed by the same
  // viewer-missing advice.
  if (!started.started()) {
    err << "vornak-gen: the viewer " << command.program.string()
        << " could not be started: " << std::strerror(started.error) << "\n"
        << ForTerminal(shell::ViewerMissingText()) << "\n";
    return 1;
  }
  // Reports the exact command line and working folder that were started.
  out << "started: " << platform::CommandText(command.program, command.arguments) << "\n"
      << "in folder: " << command.working_folder.string() << "\n";
  return 0;
}

}  // namespace vornak_gen
