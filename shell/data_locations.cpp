/*
 * Decides once per run whether the configurator's writable files go to the program folder or to a
 * per-user folder, and turns each kind of file request into a path under the chosen folder. SetUp
 * must run before any path query. Until it runs, both flags are false and every query answers with
 * the program folder. Locations() holds the one process-wide instance that SetUp fills and the
 * free functions below consult.
 */
#include "shell/data_locations.h"

#include <fcntl.h>
#include <unistd.h>

#include "errors/guard.h"
#include "platform/file_io.h"
#include "shell/file_operations.h"

namespace shell {

DataLocations::DataLocations(fs::path program_folder, fs::path per_user_folder,
                             fs::path temp_folder)
    : program_folder_(std::move(program_folder)),
      per_user_folder_(std::move(per_user_folder)),
      temp_folder_(std::move(temp_folder)) {}

// The mode checks come first, so a folder that plainly forbids writing is rejected without
// creating anything. Otherwise the answer rests on really creating and deleting test.ini, and it
// is true only when both the close and the removal succeed.
bool ProgramFolderWritable(const fs::path& program_folder) {
  if (platform::FolderForbidsWriting(program_folder) ||
      platform::FolderForbidsWriting(program_folder / "Resource")) {
    return false;
  }
  std::error_code ec;
  const fs::path resource = program_folder / "Resource";
  // The error is not inspected: if the folder cannot be made, the open below fails and the answer
  // is false.
  fs::create_directories(resource, ec);
  const fs::path test = resource / "test.ini";
  const int fd = open(test.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool closed = close(fd) == 0;
  const bool removed = fs::remove(test, ec);
  return closed && removed;
}

void DataLocations::SetUp(const std::function<bool(const fs::path&)>& writable) {
  errors::Guarded("URG.003-02", [&] {
    must_set_files_in_app_data_ = !writable(program_folder_);
    if (must_set_files_in_app_data_) {
      fs::create_directories(per_user_folder_);
      for (const char* counter : {"ECounter.ini", "LCounter.ini", "TCounter.ini"}) {
        const fs::path source = program_folder_ / "Resource" / counter;
        if (platform::IsFile(source)) CopyFileTo(source, per_user_folder_, counter, true);
      }
      const fs::path settings = program_folder_ / "Settings";
      if (platform::IsDirectory(settings)) CopyFolder(settings, per_user_folder_, true);
    }
    // Also true when an earlier run left UAUSettings.ini in the per-user folder, so even a
    // writable program folder then sends every query to the per-user folder.
    use_app_data_ =
        must_set_files_in_app_data_ || platform::IsFile(per_user_folder_ / "UAUSettings.ini");
  });
}

fs::path DataLocations::TempFile(std::string_view name) const {
  return temp_folder_ / ("VKAutoC150" + std::string(name));
}

fs::path DataLocations::DataRootItem(std::string_view name) const {
  return (InPerUserFolder() ? per_user_folder_ : program_folder_) / std::string(name);
}

fs::path DataLocations::SettingsFolder() const {
  return InPerUserFolder() ? per_user_folder_ : program_folder_ / "Settings";
}

fs::path DataLocations::CountersFolder() const {
  return InPerUserFolder() ? per_user_folder_ : program_folder_ / "Resource";
}

std::string DataLocations::LocationLabel() const { return InPerUserFolder() ? "AppData" : ""; }

// For a read-only program folder both flags are set, giving a line break, MustSetFilesInAppData
// "-1", a line break, then UseAppData "-1".
std::string DataLocations::DiagnosticLines() const {
  const auto flag = [](bool value) { return value ? "\"-1\"" : "\"0\""; };
  return std::string("\r\nMustSetFilesInAppData ") + flag(must_set_files_in_app_data_) +
         "\r\nUseAppData " + flag(use_app_data_);
}

DataLocations& Locations() {
  static DataLocations locations;
  return locations;
}

namespace {

bool ReadOnlyInstallation(const fs::path& program_folder) {
  const DataLocations& locations = Locations();
  return locations.must_set_files_in_app_data() && !locations.per_user_folder().empty() &&
         locations.program_folder() == program_folder;
}

}  // namespace

fs::path WritableProgramFolder(const fs::path& program_folder) {
  return ReadOnlyInstallation(program_folder) ? Locations().per_user_folder() : program_folder;
}

fs::path ProgramSettingsFolder(const fs::path& program_folder) {
  return ReadOnlyInstallation(program_folder) ? Locations().per_user_folder()
                                              : program_folder / "Settings";
}

}  // namespace shell
