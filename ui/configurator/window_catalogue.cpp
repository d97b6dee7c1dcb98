/*
 * Builds each translatable window and frame of the configurator once, without showing it, and
 * records its name, named controls and designed default texts for the pack check. The interface
 * language is switched to the designed one for the build and set back before returning. The update
 * windows get a check environment over a temporary folder with no connection, so building them
 * touches none of the user's update files.
 */
#include "ui/configurator/window_catalogue.h"

#include <QTemporaryDir>

#include "lang/interface_language.h"
#include "ui/configurator/about_window.h"
#include "ui/configurator/components_window.h"
#include "ui/configurator/error_window.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/language_controller.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/new_version_window.h"
#include "ui/configurator/pages/screenshot_window.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/support_window.h"
#include "ui/configurator/unit_info_window.h"
#include "ui/configurator/update_checks.h"
#include "ui/configurator/update_settings_frame.h"
#include "ui/configurator/update_status_frame.h"
#include "ui/configurator/window_generation_host.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

// Controls with an empty object name are left out of the list. Frames record their defaults with
// RecordFrameDefaultTexts, windows with RecordDefaultTexts.
lang::DesignedWindow Designed(const QWidget* window, const ControlRegistry& controls,
                              bool frame = false) {
  lang::DesignedWindow designed;
  designed.name = ToAnsi(window->objectName());
  for (const QObject* object : controls.Objects()) {
    if (!object->objectName().isEmpty()) designed.controls.push_back(ToAnsi(object->objectName()));
  }
  designed.recorded =
      frame ? RecordFrameDefaultTexts(window, controls) : RecordDefaultTexts(window, controls);
  return designed;
}

}  // namespace

std::vector<lang::DesignedWindow> DesignedWindows(const std::filesystem::path& program_folder,
                                                  const std::filesystem::path& data_folder) {
  const std::string language = lang::InterfaceLanguage();
  // Set before any window is made, because the windows are built in the language in force.
  lang::SetInterfaceLanguage(lang::kDesignedLanguage);
  std::vector<lang::DesignedWindow> windows;
  MainWindowSetup setup;
  setup.paths.program_folder = program_folder;
  setup.headless = true;
  setup.data_folder = data_folder;
  MainWindow main(std::move(setup));
  windows.push_back(Designed(&main, main.controls()));
  const ProceduresFrame frame(nullptr);
  windows.push_back(Designed(&frame, frame.controls(), true));

  // One default settings object serves both the generation host and the settings window.
  shell::ProgramSettings settings;
  WindowGenerationHost host(main, settings);
  const GenerationWindow generation(host, nullptr, program_folder);
  windows.push_back(Designed(&generation, generation.controls()));
  const ProgramSettingsWindow program_settings(settings, nullptr);
  windows.push_back(Designed(&program_settings, program_settings.controls()));
  const ErrorForm error(ErrorForm::Mode::kError, {});
  windows.push_back(Designed(&error, error.controls()));
  const UnitInfoWindow unit_info({}, nullptr);
  windows.push_back(Designed(&unit_info, unit_info.controls()));
  const SupportWindow support(program_folder, lang::kDesignedLanguage, nullptr);
  windows.push_back(Designed(&support, support.controls()));
  const AboutWindow about(lang::kDesignedLanguage, nullptr);
  windows.push_back(Designed(&about, about.controls()));

  // The update windows work on the check folders: here an empty folder of their own, so that
  // making them reads, takes over and deletes nothing of the user's.
  QTemporaryDir scratch;
  updates::CheckEnvironment environment;
  environment.program_folder = program_folder;
  environment.folders = {std::filesystem::path(scratch.path().toStdString()) / "Settings",
                         std::filesystem::path(scratch.path().toStdString()) / "Temp"};
  // connected always answers false, so nothing built here goes online.
  environment.connected = [] { return false; };
  environment.interface_language = [] { return std::string(lang::kDesignedLanguage); };
  // Because the environment is given, EnsureChecks uses the scratch folders and never builds the
  // default one.
  UpdateChecks checks(nullptr, program_folder, environment);
  windows.push_back(Designed(&checks.status_frame(), checks.status_frame().controls(), true));
  const UpdateSettingsFrame update_settings(checks, nullptr);
  windows.push_back(Designed(&update_settings, update_settings.controls(), true));
  // new_version_check() makes the checks here, over the scratch environment; the settings frame's
  // constructor above does not touch them.
  const NewVersionWindow new_version(checks.new_version_check(), nullptr);
  windows.push_back(Designed(&new_version, new_version.controls()));
  const ComponentsWindow components(checks, nullptr);
  windows.push_back(Designed(&components, components.controls()));
  const ScreenshotWindow screenshot(QPixmap(), nullptr);
  windows.push_back(Designed(&screenshot, screenshot.controls()));
  // New windows of the configurator go here, one line each, as the ones above.

  lang::SetInterfaceLanguage(language);
  // Locals are destroyed in reverse order, so checks goes before scratch, whose folder
  // QTemporaryDir then removes.
  return windows;
}

}  // namespace ui
