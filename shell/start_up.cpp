/*
 * Runs the configurator's start and close steps. RunShellStartUp first checks the system and stops
 * there if the check fails. Otherwise it sets up the data locations and the error log, updates the
 * counters and removes stale files. It then registers with the installer, records the start tick
 * and writes the package list. RunShellClose uses the state that start-up returned to add the
 * run's length to the work-time counter and remove temporary files. Hooks let the caller add the
 * one-copy check, language set-up and the unsupported-system reaction at fixed points.
 */
#include "shell/start_up.h"

#include "errors/error_processor.h"
#include "errors/guard.h"
#include "platform/clock.h"
#include "platform/copy_list.h"
#include "platform/file_io.h"
#include "platform/file_version.h"
#include "platform/folders.h"
#include "platform/registry_store.h"
#include "platform/text.h"
#include "shell/data_locations.h"
#include "shell/installer_registration.h"
#include "shell/program_identity.h"
#include "shell/settings_service.h"
#include "shell/system_services.h"
#include "shell/usage_counters.h"

namespace shell {

// Each entry is a package name and its version separated by '/'. Start-up writes them one per line
// to Packages.ini.
const std::vector<std::string> kContainedPackages = {
    "Static Leaders 1.0/1.0.0",
    "Static religions 1.0/1.0.0",
    "Static wonders 1.0/1.0.0",
    "Music Main Menu 1.0/1.0.0",
    "Add LoadingScreens 1.0/1.0.0",
    "Animated Leaders/1.0.0",
    "Add LoadingScreens 2 1.0/1.0.0",
    "Add LoadingScreens 3 1.0/1.0.0",
    "Add LoadingScreens WW2 1.0/1.0.0",
    "Add LoadingScreens WW2 Air 1.0/1.0.0",
    "Add LoadingScreens WW2 Force 1.0/1.0.0",
    "Add LoadingScreens WW2 Navy 1.0/1.0.0",
};

namespace {

void PointErrorProcessorAtLocations() {
  errors::Environment env = errors::Processor().environment();
  env.program_name = std::string(kProgramName);
  env.program_version = std::string(kProgramVersion);
  env.short_version = std::string(kShortVersion);
  // The log folder and the dump are lambdas, so Locations() and Settings() are read when an error
  // is logged, not at set-up.
  env.log_folder = [] { return Locations().DataRootItem("ErrorLog"); };
  env.diagnostic_dump = [] { return Settings().DiagnosticDump() + Locations().DiagnosticLines(); };
  errors::Processor().set_environment(std::move(env));
}

}  // namespace

StartUpPaths DefaultStartUpPaths() {
  StartUpPaths paths;
  paths.executable = platform::ExecutablePath();
  paths.program_folder = paths.executable.parent_path();
  paths.per_user_folder =
      SpecialFolderPath(platform::ShellFolder::kAppData) / std::string(kProgramName);
  paths.temp_folder = platform::PrivateTempFolder();
  return paths;
}

bool IsProgramFolder(const fs::path& folder) {
  // The folder counts only when it holds a file carrying the program's name whose version text
  // matches this build's version.
  const fs::path executable = folder / std::string(kProgramName);
  return platform::IsFile(executable) &&
         platform::VersionsMatch(kProgramVersion, platform::FileVersionText(executable));
}

void SetUpLocationsAndErrorLog(const StartUpPaths& paths) {
  // Locations is replaced and set up before the error processor is pointed at it, so later error
  // logs go to the new folders.
  Locations() = DataLocations(paths.program_folder, paths.per_user_folder, paths.temp_folder);
  Locations().SetUp();
  PointErrorProcessorAtLocations();
}

ShellState& CurrentShellState() {
  static ShellState state;
  return state;
}

ShellState RunShellStartUp(const StartUpPaths& paths, const StartUpHooks& hooks,
                           const platform::OsVersion& system) {
  ShellState state;
  errors::Guarded("UIF.007-01", [&] {
    state.minimum_system_name = "2000";
    // On an unsupported system the error processor is disabled and the locations are never set up.
    // RunShellClose checks the same flag and then does nothing.
    if (!CheckSystem(kMinimumSystemMarker, system)) {
      state.system_not_supported = true;
      errors::Processor().set_disabled(true);
      if (hooks.unsupported_system) hooks.unsupported_system(state);
      return;
    }
    SetUpLocationsAndErrorLog(paths);

    const fs::path counters = Locations().CountersFolder();
    UpdateCounter(counters, "LCounter", "1", 1, CounterMode::kAdd, false);
    UpdateCounter(counters, "TNCounter", "0", 0, CounterMode::kFold, false);
    platform::RemoveFileQuietly(paths.per_user_folder / "TCounter.ini");
    platform::RemoveFileQuietly(paths.program_folder / "Resource" / "TCounter.ini");

    const fs::path checker = paths.program_folder / "Resource" / kCheckingProgramFile;
    // A checking program with a different file version is deleted; a missing one is left alone.
    if (platform::IsFile(checker) &&
        platform::FileVersionText(checker) != kCheckingProgramVersion) {
      platform::RemoveFileQuietly(checker);
    }

    if (hooks.one_copy_check) hooks.one_copy_check();
    platform::RegistryStore store(platform::RegistryStore::DefaultLocation());
    RegisterForInstaller(store, paths.executable, kProgramVersion, kProgramName);

    // The tick is kept in the state for RunShellClose. A start at 5000 and a close at 65000 add
    // 60000 to TNCounter.
    state.start_tick = platform::TickCount();
    errors::Processor().set_start_tick(state.start_tick);
    if (hooks.initialise_languages) hooks.initialise_languages();
    // Set only after the language hook has run.
    state.include_modules_ready = true;

    std::string packages;
    // Every line ends in "\r\n", so the twelve entries give twelve lines with a final line break.
    for (const auto& line : kContainedPackages) packages += line + "\r\n";
    // A read-only program folder keeps its list in the per-user folder, the copy that the
    // package installer then installs into.
    const fs::path resource = WritableProgramFolder(paths.program_folder) / "Resource";
    fs::create_directories(resource);
    platform::WriteFileAtomic(resource / "Packages.ini", packages);
    state.packages_listed = true;
  });
  return state;
}

// Runs under errors::Guarded, so a failing step skips the steps after it.
void RunShellClose(const StartUpPaths& paths, const ShellState& state) {
  errors::Guarded("UIF.008-01", [&] {
    if (state.system_not_supported) return;
    const uint64_t elapsed = platform::TickCount() - state.start_tick;
    UpdateCounter(Locations().CountersFolder(), "TNCounter", "0", static_cast<int64_t>(elapsed),
                  CounterMode::kAdd, true);
    platform::RemoveFileQuietly(paths.temp_folder / "Temp.mht");
    errors::Processor().CleanUpTemporaryFiles(paths.program_folder);
    platform::RemoveFileQuietly(paths.program_folder / "Settings" / "UARSettings.ini");
  });
}

}  // namespace shell
