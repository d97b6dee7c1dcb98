/*
 * Copies what the generation flow needs out of the main window: the option snapshot, the data,
 * game and settings folders, which option pages are at standard values, the configuration text and
 * the checks' messages. Each function fills a generation struct so the flow works on plain values
 * instead of the window.
 */
#include "ui/configurator/generation_session.h"

#include <QLabel>

#include "catalogue/data_folder.h"
#include "config/configuration_file.h"
#include "generation/run_preparation.h"
#include "lang/interface_language.h"
#include "shell/program_settings.h"
#include "ui/configurator/ansi.h"

namespace ui {

generation::CheckInputs CheckInputsOf(MainWindow& window) {
  generation::CheckInputs inputs;
  WindowControls& controls = window.option_controls();
  // Snapshot taken at the call, so later edits in the window do not change these inputs.
  inputs.options = window.TakeSnapshot();
  inputs.data_folder = window.data_folder();
  const shell::ProgramSettings& settings = window.program_settings();
  inputs.game_folder = settings.game_folder();
  inputs.game_settings_folder = settings.game_settings_folder();
  // A page is at its standard state while its standard-values button is disabled.
  inputs.lines_standard = !controls.IsEnabled("Button7");
  inputs.other_standard = !controls.IsEnabled("Button4");
  inputs.interface_standard = !controls.IsEnabled("Button2");
  inputs.speeds_standard = !controls.IsEnabled("Button5");
  inputs.external_off = true;  // no external component has options yet
  return inputs;
}

void PrepareControlsForRun(MainWindow& window, bool atomic_bombers_found) {
  generation::PrepareControlsForRun(window.option_controls(), atomic_bombers_found);
}

// The chosen folder name, target, icon, shortcut flag and desktop folder come from the caller; the
// rest is read from the window now.
generation::GenerationInputs GenerationInputsOf(MainWindow& window, const std::string& folder_name,
                                                generation::Target target, int icon,
                                                bool make_shortcut,
                                                const std::filesystem::path& desktop_folder) {
  generation::GenerationInputs inputs;
  inputs.data_folder = window.data_folder();
  const shell::ProgramSettings& settings = window.program_settings();
  inputs.game_folder = settings.game_folder();
  inputs.game_settings_folder = settings.game_settings_folder();
  inputs.folder_name = folder_name;
  inputs.target = target;
  inputs.options = window.TakeSnapshot();
  inputs.icon = icon;
  inputs.make_shortcut = make_shortcut;
  inputs.desktop_folder = desktop_folder;
  // The configuration text is built from the live option controls.
  inputs.configuration_text = config::ConfigurationText(window.option_controls());
  return inputs;
}

// Starts from the built-in texts; each label found replaces its field, and a missing label keeps
// the default.
generation::CheckTexts CheckTextsOf(const ControlRegistry& labels) {
  generation::CheckTexts texts = generation::CheckTexts::BuiltIn();
  const auto caption = [&labels](const char* name, std::string& text) {
    if (const auto* label = labels.FindAs<QLabel>(name)) text = ToAnsi(label->text());
  };
  const auto hint = [&labels](const char* name, std::string& text) {
    if (const auto* label = labels.FindAs<QLabel>(name)) text = ToAnsi(label->toolTip());
  };
  // The caption fills one field and the tooltip another, so MSG1 supplies both the game folder and
  // settings folder messages.
  caption("MSG1", texts.game_folder_wrong);
  hint("MSG1", texts.settings_folder_wrong);
  caption("MSG5", texts.files_missing);
  hint("MSG5", texts.nothing_chosen);
  // MSG9 supplies only its tooltip, the speeds message.
  hint("MSG9", texts.speeds);
  caption("MSG6", texts.privateer_line);
  hint("MSG6", texts.destroyer_line);
  caption("MSG4", texts.vtol_aircraft);
  hint("MSG4", texts.vtol_carriers);
  caption("MSG8", texts.atomic_bombers);
  return texts;
}

}  // namespace ui
