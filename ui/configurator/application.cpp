/*
 * Starts the configurator's Qt application and runs its event loop. The Qt dialogs and the error
 * window are registered as process-wide services, and a splash screen shows while the main window
 * is built. The event loop then runs unless the system turned out to be unsupported. Both services
 * live on this function's stack, so their registrations are cleared again before it returns.
 */
#include "ui/configurator/application.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "errors/error_processor.h"
#include "lang/interface_language.h"
#include "platform/dialogs.h"
#include "platform/system_info.h"
#include "shell/program_identity.h"
#include "shell/start_up.h"
#include "ui/configurator/error_window.h"
#include "ui/configurator/language_controller.h"
#include "ui/configurator/main_window.h"
#include "ui/configurator/start_windows.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_dialogs.h"
#include "ui/qt_edge/qt_translation.h"

namespace ui {

int RunConfigurator(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(FromAnsi(shell::kProgramName));
  UseQtTranslation(lang::InterfaceLanguage());  // the standard buttons of the boxes
  QtDialogs dialogs;
  platform::SetCurrentDialogs(&dialogs);
  const shell::StartUpPaths paths = shell::DefaultStartUpPaths();
  QtErrorWindow error_window(ConfiguratorErrorWindowServices(paths.program_folder, [paths] {
    // Closing from the error window ends the run as the shell's close does: the work time
    // counted, the scratch files gone.
    shell::RunShellClose(paths, shell::CurrentShellState());
  }));
  // The processor keeps only this pointer, so it is reset to nullptr below, before error_window is
  // destroyed at the end of the function.
  errors::Processor().set_window(&error_window);

  auto* splash = new SplashWindow();
  splash->show();
  // The splash is painted and the pending events are handled right away, because the main window
  // is built before app.exec() starts the event loop.
  splash->repaint();
  QApplication::processEvents();

  MainWindowSetup setup;
  setup.paths = paths;
  setup.system = platform::CompatibleSystemVersion();
  setup.arguments.assign(argv + 1, argv + argc);
  const std::optional<std::string> given_language = TakeLanguageArgument(setup.arguments);
  // Copied out here because setup is moved into the window below.
  const std::filesystem::path program_folder = setup.paths.program_folder;
  bool unsupported = false;
  // If this runs while the window is being built, the flag skips the language choice and the event
  // loop, and the function returns exit code 0.
  setup.unsupported_system = [&unsupported](const shell::ShellState& state) {
    unsupported = true;
    NotSupportedWindow window(FromAnsi(state.minimum_system_name));
    window.exec();
  };
  int exit_code = 0;
  {
    MainWindow window(std::move(setup));
    if (!unsupported) ChooseStartLanguage(given_language, program_folder, &window);
    splash->close();
    if (!unsupported) {
      window.show();
      exit_code = app.exec();
    }
  }
  errors::Processor().set_window(nullptr);
  platform::SetCurrentDialogs(nullptr);
  return exit_code;
}

}  // namespace ui
