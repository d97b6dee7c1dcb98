#include "ui/configurator/window_catalogue.h"

#include "lang/interface_language.h"
#include "ui/configurator/generation_window.h"
#include "ui/configurator/language_controller.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/program_settings_window.h"
#include "ui/configurator/window_generation_host.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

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

  shell::ProgramSettings settings;
  WindowGenerationHost host(main, settings);
  const GenerationWindow generation(host, nullptr, program_folder);
  windows.push_back(Designed(&generation, generation.controls()));
  const ProgramSettingsWindow program_settings(settings, nullptr);
  windows.push_back(Designed(&program_settings, program_settings.controls()));
  // New windows of the configurator go here, one line each, as the two above.

  lang::SetInterfaceLanguage(language);
  return windows;
}

}  // namespace ui
