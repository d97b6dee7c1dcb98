// The sequence of a generation, shared by the generation window and `vornak-gen generate`: the
// checks (the game folders they find go back into the program settings; a blocking finding stops
// here), then, with the user's choices, the option controls prepared for the run, the folder name
// (the default one when none is given) and its problem, the Mods folders located and locked, the
// replace question when the mod exists, and the run.
//
// The window does the two phases at different times (the checks on its first show, the rest on
// "Далее >>") and runs on a worker thread of its own; the command does them in one go. A Frontend
// shows what the sequence finds and asks its question.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "generation/checks.h"
#include "generation/generation_host.h"
#include "generation/generation_inputs.h"
#include "generation/mod_folders.h"
#include "generation/pipeline.h"
#include "generation/run_log.h"

namespace generation {

class Frontend {
 public:
  virtual ~Frontend() = default;

  // The checks' findings (the memo, whether they block, the page to show, the icon files).
  virtual void ShowFindings(const CheckResult& findings) = 0;
  // Why the run cannot start (ANSI): a refused folder name, a Mods folder locked by another run.
  virtual void ReportProblem(const std::string& problem) = 0;
  // The mod, its launcher or a settings file the run writes exists (`folders` names what the run
  // replaces): true replaces it.
  virtual bool ConfirmReplace(const ModFolders& folders) = 0;
  // The run is decided and about to start.
  virtual void BeginRun(const GenerationInputs& inputs, const ModFolders& folders) = 0;
  // These two are called on the thread that runs the generation.
  virtual void ShowProgress(const Progress& progress) = 0;
  virtual void ShowEnd(const RunResult& result, const RunLog& log) = 0;
};

// What the user chose for a run.
struct RunChoices {
  std::optional<std::string> folder_name;  // ANSI; nullopt: the default name of the options
  Target target = Target::kGameFolder;
  int icon = 0;
  bool make_shortcut = true;
  std::filesystem::path desktop_folder;
  bool dry_run = false;
};

// A run decided and locked, ready for Run on any thread.
struct PreparedRun {
  GenerationInputs inputs;
  RunPlan plan;
};

class GenerationFlow {
 public:
  GenerationFlow(GenerationHost& host, Frontend& frontend) : host_(host), frontend_(frontend) {}

  // The folder name proposed for the options as they stand.
  std::string DefaultFolderName() const;

  // Runs the checks with the given texts, writes the folders they found into the program
  // settings and shows the findings. False when a finding blocks the run.
  bool Check(const CheckTexts& texts = CheckTexts::BuiltIn());

  // Everything between the user's choices and the run. nullopt when nothing is to run (the
  // checks blocked, a problem was reported, the replace question was answered no); the Mods
  // folders are not locked then. Otherwise they stay locked until the run ends.
  std::optional<PreparedRun> Prepare(const RunChoices& choices);

  // Runs a prepared generation; safe on a worker thread (it touches no host).
  RunResult Run(PreparedRun run);

  // The log of the last run prepared.
  const RunLog* log() const { return log_.get(); }

 private:
  GenerationHost& host_;
  Frontend& frontend_;
  bool blocked_ = false;
  bool atomic_bombers_ = false;  // the checks' finding, applied by the next preparation
  std::unique_ptr<RunLog> log_;
};

}  // namespace generation
