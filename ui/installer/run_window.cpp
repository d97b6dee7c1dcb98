/*
 * Runs the installer with a window. It opens the session, shows the window as the flow's frontend,
 * and starts the installed program when the flow names one. It then maps the outcome to the exit
 * code.
 */
#include "ui/installer/run_window.h"

#include "installer/install_flow.h"
#include "installer/program_launcher.h"
#include "installer/silent_run.h"
#include "ui/installer/installer_window.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace installer_ui {

int RunWindowInstaller(installer::SessionOptions options) {
  // Boxes of the session opened before the window exists have no owner: they stay on top.
  ui::QtDialogs dialogs(nullptr, ui::QtDialogs::SystemModal::kProgramModalOnTop);
  const auto session = installer::Session::Open(std::move(options), dialogs);
  if (!session) return installer::kExitNotInstalled;
  InstallerWindow window(*session);
  // From here on, a box whose caller names no owner opens over the window, but only while the
  // window is visible.
  dialogs.set_owner(&window);
  window.show();
  const installer::FlowResult result = installer::RunInstaller(*session, window);
  if (result.start) installer::LaunchProgram(*result.start);
  return result.outcome == installer::Outcome::kInstalled ? installer::kExitInstalled
                                                          : installer::kExitNotInstalled;
}

}  // namespace installer_ui
