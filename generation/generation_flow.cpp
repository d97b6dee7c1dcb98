/*
 * Drives a generation in two calls. Check gathers the options, data folder, game folders and the
 * standard state of four option pages from the host, runs the checks, writes any game folders they
 * found back into the settings and remembers whether they block. Prepare is refused while blocked.
 * Otherwise it vets the folder name, prepares the option controls, fills the run's inputs, plans
 * and locks the Mods folders, asks before replacing and creates the run log. Run hands the inputs
 * and plan to the pipeline and shows the end, dereferencing the log that a successful Prepare
 * made.
 */
#include "generation/generation_flow.h"

#include <utility>

#include "generation/run_preparation.h"

namespace generation {

std::string GenerationFlow::DefaultFolderName() const {
  return generation::DefaultFolderName(host_.Snapshot());
}

bool GenerationFlow::Check(const CheckTexts& texts) {
  CheckInputs inputs;
  inputs.options = host_.Snapshot();
  inputs.data_folder = host_.DataFolder();
  shell::ProgramSettings& settings = host_.Settings();
  inputs.game_folder = settings.game_folder();
  inputs.game_settings_folder = settings.game_settings_folder();
  // A page is at its standard state while its standard-values button is disabled.
  const config::OptionControls& controls = host_.OptionControls();
  inputs.lines_standard = !controls.IsEnabled("Button7");
  inputs.other_standard = !controls.IsEnabled("Button4");
  inputs.interface_standard = !controls.IsEnabled("Button2");
  inputs.speeds_standard = !controls.IsEnabled("Button5");
  inputs.external_off = !inputs.options.AnyExternalOptionOn();
  inputs.texts = texts;

  const CheckResult result = CheckWarnings(inputs);
  // Only folders the checks actually found overwrite the settings; an empty optional keeps the
  // stored value.
  if (result.game_folder) settings.set_game_folder(*result.game_folder);
  if (result.game_settings_folder) settings.set_game_settings_folder(*result.game_settings_folder);
  // Both findings last until Prepare: blocked_ makes it return nullopt, and atomic_bombers_ is
  // handed once to PrepareControlsForRun and then cleared.
  blocked_ = result.blocking;
  atomic_bombers_ = result.atomic_bombers;
  frontend_.ShowFindings(result);
  return !blocked_;
}

std::optional<PreparedRun> GenerationFlow::Prepare(const RunChoices& choices) {
  if (blocked_) return std::nullopt;
  const auto refused = [this](const std::string& name) {
    const auto problem = FolderNameProblem(name);
    if (problem) frontend_.ReportProblem(*problem);
    return problem.has_value();
  };
  // A name the user typed is refused before the controls change.
  if (choices.folder_name && refused(*choices.folder_name)) return std::nullopt;
  PrepareControlsForRun(host_.OptionControls(), atomic_bombers_);
  atomic_bombers_ = false;
  // The default name is taken after the controls are prepared, so it comes from the options the
  // run will use; it is then vetted like a typed name.
  const std::string name = choices.folder_name.value_or(DefaultFolderName());
  if (!choices.folder_name && refused(name)) return std::nullopt;

  PreparedRun run;
  GenerationInputs& inputs = run.inputs;
  inputs.data_folder = host_.DataFolder();
  const shell::ProgramSettings& settings = host_.Settings();
  inputs.game_folder = settings.game_folder();
  inputs.game_settings_folder = settings.game_settings_folder();
  inputs.folder_name = name;
  inputs.target = choices.target;
  inputs.options = host_.Snapshot();
  inputs.exact_components = static_cast<int>(inputs.options.external_components().size());
  inputs.icon = choices.icon;
  inputs.make_shortcut = choices.make_shortcut;
  inputs.desktop_folder = choices.desktop_folder;
  inputs.configuration_text = host_.ConfigurationText();
  inputs.dry_run = choices.dry_run;

  // The Mods folders stay locked from here to the end of the run, so the question names what
  // the run will really replace.
  run.plan = PrepareGeneration(inputs);
  if (run.plan.problem) {
    frontend_.ReportProblem(*run.plan.problem);
    return std::nullopt;
  }
  // A dry run replaces nothing, so it asks nothing.
  if (run.plan.folders.exists && !inputs.dry_run && !frontend_.ConfirmReplace(run.plan.folders)) {
    return std::nullopt;
  }
  // Each prepared run gets a fresh log whose progress goes straight to the frontend; log() returns
  // it until a later successful Prepare replaces it.
  log_ = std::make_unique<RunLog>(
      [this](const Progress& progress) { frontend_.ShowProgress(progress); });
  frontend_.BeginRun(run.inputs, run.plan.folders);
  return run;
}

RunResult GenerationFlow::Run(PreparedRun run) {
  const RunResult result = RunGeneration(run.inputs, std::move(run.plan), *log_);
  frontend_.ShowEnd(result, *log_);
  return result;
}

}  // namespace generation
