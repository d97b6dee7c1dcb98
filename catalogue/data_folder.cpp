/*
 * Finds the DATA folder by walking up from the executable, keeps a per-user copy of it up to date,
 * and holds the process-wide data folder in a function-local static.
 */
#include "catalogue/data_folder.h"

#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace catalogue {
namespace {

// Initialised on first use and empty until SetDataFolder is called.
fs::path& StoredDataFolder() {
  static fs::path folder;
  return folder;
}

}  // namespace

fs::path FindDataFolder(const fs::path& executable_folder) {
  return errors::Guarded("02.004-01", [&] {
    fs::path folder = fs::absolute(executable_folder).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "/a/b/" names "/a/b"
    fs::path found;
    // Each level that has DATA overwrites found, so the farthest one wins. From /opt/a/bin it
    // checks /opt/a/bin/DATA, then /opt/a/DATA, then /opt/DATA.
    for (int level = 0; level < 3; ++level) {
      const fs::path candidate = platform::ResolveCase(folder / "DATA");
      if (platform::IsDirectory(candidate)) found = candidate;
      if (!folder.has_relative_path()) break;  // the root has no parent
      folder = folder.parent_path();
    }
    return found;
  });
}

fs::path UserDataCopy(const fs::path& installed, const fs::path& copy) {
  const fs::path result = errors::Guarded("02.004-02", [&] {
    fs::create_directories(copy);
    for (auto it = fs::recursive_directory_iterator(installed);
         it != fs::recursive_directory_iterator(); ++it) {
      const fs::path target = copy / fs::relative(it->path(), installed);
      // A link is skipped whether it points to a file or a folder.
      if (it->is_symlink()) continue;
      if (it->is_directory()) {
        fs::create_directories(target);
        fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
      } else if (it->is_regular_file()) {
        std::error_code ec;
        // A target that does not exist sets ec and is copied. An existing target whose time is at
        // least the source's is left alone.
        const auto copied = fs::last_write_time(target, ec);
        if (!ec && copied >= it->last_write_time()) continue;
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add);
      }
    }
    return copy;
  });
  // An empty result from Guarded falls back to the installed folder.
  return result.empty() ? installed : result;
}

const fs::path& DataFolder() { return StoredDataFolder(); }
void SetDataFolder(fs::path folder) { StoredDataFolder() = std::move(folder); }

}  // namespace catalogue
