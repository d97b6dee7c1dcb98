/*
 * Finds the outside model viewer by trying three sources in turn and stopping at the first hit:
 * the settings path, then the program the registry store associates with ".nif", then the
 * ':'-separated folders of PATH. Each hit carries its source, so callers can tell how the viewer
 * was found. An empty ViewerLocation with kNone means none of the three gave a file.
 */
#include "shell/model_viewer.h"

#include <unistd.h>

#include <filesystem>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "shell/game_location.h"

namespace shell {
namespace {

std::string_view FileNamePart(std::string_view path) {
  // Both kinds of separator count, so "C:\Tools\NifSkope.exe" and "/usr/bin/nifskope" both yield
  // the bare name. Text with neither separator is returned whole.
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// The IsFile test keeps folders out, since a folder with search permission also passes access with
// X_OK.
bool IsExecutableFile(const std::filesystem::path& path) {
  return platform::IsFile(path) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool IsViewerName(std::string_view file_name) {
  return file_name == kViewerExecutable || file_name == "NifSkope" || file_name == "nifskope";
}

ViewerLocation FindViewer(std::string_view settings_path, const platform::RegistryData& registry,
                          std::string_view path_variable) {
  // The user's own choice is taken without a name check; only its existence is tested.
  if (!settings_path.empty() && platform::IsFile(platform::PathFromUserText(settings_path))) {
    return {std::string(settings_path), ViewerSource::kSettings};
  }
  const std::string associated = ViewerLookup("nif", registry);
  // The name test keeps some other program registered for ".nif" from being taken as the viewer.
  if (!associated.empty() && IsViewerName(FileNamePart(associated)) &&
      platform::IsFile(platform::PathFromUserText(associated))) {
    return {associated, ViewerSource::kAssociation};
  }
  size_t start = 0;
  // The "<=" lets the last entry run. For "/a:/b" the loop takes "/a" (start 0, end 2), then "/b"
  // (start 3, end 5), then start becomes 6 and the loop stops. An empty PATH gives one empty
  // entry, which is skipped.
  while (start <= path_variable.size()) {
    size_t end = path_variable.find(':', start);
    if (end == std::string_view::npos) end = path_variable.size();
    const std::string_view folder = path_variable.substr(start, end - start);
    // An empty entry of PATH means the current folder; a viewer is never taken from there.
    if (!folder.empty() && folder.front() == '/') {
      for (const char* name : {"NifSkope", "nifskope"}) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (IsExecutableFile(candidate)) {
          return {platform::PathToAnsi(candidate), ViewerSource::kPath};
        }
      }
    }
    start = end + 1;
  }
  return {};
}

std::string ViewerMissingText() {
  return platform::Ansi(
      "Программа просмотра 3D моделей NifSkope не найдена или не запускается.\r\n"
      "Укажите её: \"Инструменты\" - \"Указать путь к программе для просмотра 3D моделей "
      "\"NifSkope\"...\", или поставьте программу NifSkope (nifskope) в одну из папок PATH.");
}

}  // namespace shell
