/*
 * Sets up the environment a window-less Qt run needs: the offscreen platform plus a private
 * runtime folder.
 */
#include "apps/vornak-gen/offscreen_environment.h"

#include <cstdlib>
#include <filesystem>

#include "platform/folders.h"

namespace vornak_gen {

void PrepareOffscreenEnvironment() {
  namespace fs = std::filesystem;
  // An overwrite flag of 0 keeps a platform the caller already chose.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    const fs::path runtime = platform::PrivateTempFolder() / "runtime";
    fs::create_directories(runtime);
    // Replace leaves the folder at owner-only mode 0700.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
}

}  // namespace vornak_gen
