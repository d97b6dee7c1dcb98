// The files a DLL component puts into the game settings folder, outside the mod: they are planned
// before the run (the question before a run names every file of the user's they replace) and
// written only once the new mod is in place.
#pragma once

#include <filesystem>
#include <vector>

#include "generation/generation_inputs.h"
#include "generation/run_log.h"

namespace generation {

struct SettingsFolderFile {
  fs::path source;  // in the data folder
  fs::path target;  // in the game settings folder
};

struct SettingsFolderPlan {
  std::vector<SettingsFolderFile> files;
  // Sources that are missing, or links leading out of the data folder (not read).
  std::vector<fs::path> missing;
  // Targets that would leave the game settings folder through a link there (not written).
  std::vector<fs::path> refused;
};

// What the option state puts into the game settings folder, as the folder stands now. Empty when
// the game settings folder is not set.
SettingsFolderPlan PlanSettingsFolderFiles(const GenerationInputs& inputs);

// The user's files the plan would replace.
std::vector<fs::path> SettingsFilesReplaced(const GenerationInputs& inputs);

// Writes the plan's files, each replaced atomically. A file that exists but is not among `asked`
// (the files the question named) is left alone and named as a problem; so is every target the plan
// refused. Sources that are missing are reported as such. In a dry run only the report is made.
void WriteSettingsFolderFiles(const GenerationInputs& inputs, const std::vector<fs::path>& asked,
                              RunLog& log);

}  // namespace generation
