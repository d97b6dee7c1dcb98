/*
 * Plans and writes the files a DLL component copies from the data folder into the game settings
 * folder. PlanSettingsFolderFiles walks the source tree of each settings-folder copy step, sorting
 * what it finds into files to copy, missing sources and refused targets. SettingsFilesReplaced and
 * WriteSettingsFolderFiles each build that plan afresh from the inputs. The write step checks each
 * existing target against the list of files the user was asked about.
 */
#include "generation/settings_folder_files.h"

#include <algorithm>

#include "errors/guard.h"
#include "generation/dll_component_tables.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace generation {
namespace {

// Walks the data folder `from` into `to`; `real_folders` guards against links back to a folder
// being walked.
void Walk(const fs::path& data_folder, const fs::path& settings, const fs::path& from,
          const fs::path& to, std::vector<fs::path>& real_folders, SettingsFolderPlan& plan) {
  std::error_code ec;
  // The stack holds the real paths of the folders on the current path of the walk, pushed here and
  // popped at the end, so only a link back to an ancestor is cut; a folder reached by two
  // different routes is walked twice.
  real_folders.push_back(fs::canonical(from, ec));
  for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
    // A link is followed only while it stays inside the data folder.
    if (entry.is_symlink() && !platform::StaysInside(data_folder, entry.path())) {
      plan.missing.push_back(entry.path());
      continue;
    }
    const fs::path target = platform::ResolveCase(to / entry.path().filename());
    if (entry.is_directory()) {
      const fs::path real = fs::canonical(entry.path(), ec);
      // A folder whose real path cannot be resolved is skipped without a report.
      if (ec || std::find(real_folders.begin(), real_folders.end(), real) != real_folders.end()) {
        continue;
      }
      Walk(data_folder, settings, entry.path(), target, real_folders, plan);
      continue;
    }
    // Anything that is neither a folder nor a regular file, such as a device or a socket, is
    // passed over without a report.
    if (!entry.is_regular_file()) continue;
    // A link in the settings folder may lead anywhere; nothing is written through one that leads
    // out of it.
    if (!platform::RealPathInside(settings, target)) {
      plan.refused.push_back(target);
      continue;
    }
    plan.files.push_back({entry.path(), target});
  }
  real_folders.pop_back();
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status is used so that a link at the target, even a broken one, counts as an existing
  // file.
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

}  // namespace

SettingsFolderPlan PlanSettingsFolderFiles(const GenerationInputs& inputs) {
  SettingsFolderPlan plan;
  if (inputs.game_settings_folder.empty()) return plan;
  const fs::path settings = platform::PathFromUserText(inputs.game_settings_folder);
  for (const CopyStep& step : DllComponentFilesPlan(inputs.options)) {
    if (step.kind != CopyKind::kSettingsFolder) continue;
    if (!step.base.empty() && platform::IsDirectory(platform::ResolveCase(
                                  settings / platform::PathFromAnsi(step.base)))) {
      continue;  // written once: the user's settings stay as they are
    }
    const auto from = platform::ResolveInsideRealPath(inputs.data_folder, step.source);
    if (!from || !platform::IsDirectory(*from)) {
      plan.missing.push_back(from ? *from : fs::path(step.source));
      continue;
    }
    std::vector<fs::path> real_folders;
    Walk(inputs.data_folder, settings, *from, settings, real_folders, plan);
  }
  return plan;
}

std::vector<fs::path> SettingsFilesReplaced(const GenerationInputs& inputs) {
  std::vector<fs::path> replaced;
  for (const SettingsFolderFile& file : PlanSettingsFolderFiles(inputs).files) {
    if (Exists(file.target) &&
        std::find(replaced.begin(), replaced.end(), file.target) == replaced.end()) {
      replaced.push_back(file.target);
    }
  }
  return replaced;
}

void WriteSettingsFolderFiles(const GenerationInputs& inputs, const std::vector<fs::path>& asked,
                              RunLog& log) {
  if (inputs.game_settings_folder.empty()) {
    log.Problem(
        "the game settings folder is not set: the DLL component's settings files were "
        "not written");
    return;
  }
  // The plan is made again here, so a target that has come into being since the question was asked
  // is not among `asked` and is left alone.
  const SettingsFolderPlan plan = PlanSettingsFolderFiles(inputs);
  for (const fs::path& missing : plan.missing) log.MissingSource(missing);
  for (const fs::path& refused : plan.refused) {
    log.Problem("not written through a link leading out of the game settings folder: " +
                refused.string());
  }
  for (const SettingsFolderFile& file : plan.files) {
    if (Exists(file.target) && std::find(asked.begin(), asked.end(), file.target) == asked.end()) {
      log.Problem("not replaced, since the question before the run did not name it: " +
                  file.target.string());
      continue;
    }
    // In a dry run nothing is read or written, yet the target is still logged as written, so the
    // report shows what a real run would do.
    if (!inputs.dry_run) {
      const bool written = errors::Guarded("03.013-01", [&] {
        const auto bytes = platform::ReadFileBytes(file.source);
        if (!bytes) {
          log.MissingSource(file.source);
          return false;
        }
        platform::WriteFileAtomic(file.target, *bytes);
        return true;
      });
      // When the guarded work does not return true, the file is not logged as written; a missing
      // source has already been logged inside it.
      if (!written) continue;
    }
    log.Wrote(file.target);
  }
}

}  // namespace generation
