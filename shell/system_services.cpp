/*
 * Shared wrappers over platform queries: an operating-system check against named minimum versions,
 * special folder lookup through the registry store, and file version text. The first two run under
 * errors::Guarded, each with its own code.
 */
#include "shell/system_services.h"

#include "errors/guard.h"
#include "platform/file_version.h"
#include "platform/folders.h"
#include "platform/registry_store.h"

namespace shell {

bool CheckSystem(std::string_view marker, const platform::OsVersion& system) {
  return errors::Guarded("UP.002-01", [&] {
    int major = 0;
    int minor = 0;
    if (marker == "vista") {
      major = 6;
    } else if (marker == "2k") {
      major = 5;
    } else if (marker == "xp") {
      major = 5;
      minor = 1;
    } else if (marker == "98") {
      major = 4;
      minor = 10;
    }
    // The major version decides unless the majors are equal; only then is the minor compared. For
    // "xp" (5.1), systems 5.1 and 6.0 pass and 5.0 fails. An unknown marker leaves 0.0, which
    // every system passes.
    return system.major > major || (system.major == major && system.minor >= minor);
  });
}

bool CheckSystem(std::string_view marker) {
  return CheckSystem(marker, platform::CompatibleSystemVersion());
}

std::filesystem::path SpecialFolderPath(platform::ShellFolder folder) {
  return errors::Guarded("UP.006-01", [&] {
    const platform::RegistryStore store(platform::RegistryStore::DefaultLocation());
    // The registry store is opened and read again on each call.
    return platform::SpecialFolder(folder, store.Read());
  });
}

std::string FileVersion(const std::filesystem::path& file) {
  return platform::FileVersionText(file);
}

}  // namespace shell
