/*
 * Finds the installations of the configurator that a pack can go into, and decides where the
 * pack's files are written. FindCopies reads the copy list from the registry file and keeps the
 * entries for the pack's program. It then asks IsCompatible about each entry's executable: a
 * version listed in the pack's Versions.ini passes, as does a Packages.ini in the copy's install
 * target that names the pack's installed line. LocateProgramFolder searches upward from a chosen
 * folder for the executable, and IsProgramRunning compares real paths against running processes.
 */
#include "installer/copy_finder.h"

#include <algorithm>

#include "installer/line_file.h"
#include "platform/file_io.h"
#include "platform/file_version.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/process_list.h"
#include "platform/registry_store.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace installer {

fs::path InstallTarget(const fs::path& program_folder, std::string_view program_name,
                       const fs::path& registry_file) {
  // A writable program folder is its own target; otherwise the target is the AppData folder
  // resolved from the registry data, plus the program name.
  if (!platform::FolderForbidsWriting(program_folder)) return program_folder;
  const platform::RegistryData registry = platform::RegistryStore(registry_file).Read();
  return platform::SpecialFolder(platform::ShellFolder::kAppData, registry) /
         platform::PathFromAnsi(program_name);
}

std::vector<std::string> CompatibleCopies(
    const std::vector<platform::CopyListEntry>& entries, std::string_view program_name,
    const std::function<bool(const platform::CopyListEntry&)>& compatible) {
  std::vector<std::string> copies;
  for (const auto& entry : entries) {
    if (!platform::EqualsNoCase(entry.program_name, program_name)) continue;
    // Only accepted paths are remembered, so a repeated accepted path is skipped, while a repeated
    // rejected path is asked about again.
    if (std::find(copies.begin(), copies.end(), entry.exe_path) != copies.end()) continue;
    if (compatible(entry)) copies.push_back(entry.exe_path);
  }
  return copies;
}

CopyFinder::CopyFinder(const PackDescription& pack, const PackFolder& folder,
                       fs::path registry_file)
    : pack_(pack), folder_(folder), registry_file_(std::move(registry_file)) {}

void CopyFinder::PruneCopyList() const {
  try {
    platform::RegistryStore store(registry_file_);
    store.Modify([](platform::RegistryData& registry) {
      platform::PruneCopyList(registry, platform::DiskProbe());
    });
  } catch (const platform::SystemError&) {
  }
}

std::vector<std::string> CopyFinder::FindCopies() const {
  std::vector<platform::CopyListEntry> entries;
  try {
    entries = platform::ReadCopyList(platform::RegistryStore(registry_file_).Read());
  } catch (const platform::SystemError&) {
    // An unreadable registry file counts as a list with no copies.
    return {};
  }
  return CompatibleCopies(entries, pack_.program_name, [&](const platform::CopyListEntry& entry) {
    const fs::path executable = platform::PathFromAnsi(entry.exe_path);
    return IsCompatible(platform::FileVersionText(executable), executable);
  });
}

bool CopyFinder::IsCompatible(std::string_view file_version, const fs::path& executable) const {
  try {
    // The pack's own Versions.ini is tried first; when it is absent, the check moves on to
    // Packages.ini.
    if (const auto versions = folder_.ReadLines("Versions.ini")) {
      for (const auto& line : *versions) {
        // An empty line names no version; it must not accept an executable without one.
        if (!line.empty() && platform::VersionsMatch(file_version, line)) return true;
      }
    }
    // Packages.ini is looked up in the install target, which for a protected program folder is the
    // per-user folder that InstallTarget names.
    const fs::path program =
        InstallTarget(executable.parent_path(), pack_.program_name, registry_file_);
    const auto resolved = platform::ResolveInside(program, "Resource\\Packages.ini");
    // Not read where a link leads it out of the program folder.
    const auto packages = resolved ? platform::RealPathInside(program, *resolved) : std::nullopt;
    if (packages) {
      // A read error in either file leaves the copy counted as not compatible.
      if (const auto lines = ReadLines(*packages)) return Contains(*lines, pack_.InstalledLine());
    }
  } catch (const ReadError&) {
  }
  return false;
}

std::optional<fs::path> CopyFinder::LocateProgramFolder(const fs::path& chosen) const {
  std::error_code ec;
  // Relative choices resolve against the current directory, and lexically_normal removes "." and
  // ".." so that the upward walk follows plain parents.
  fs::path folder = fs::absolute(chosen, ec).lexically_normal();
  if (ec) return std::nullopt;
  if (!folder.has_filename()) folder = folder.parent_path();  // "/a/b/" as "/a/b"
  // Checks the chosen folder and up to kLevelsAbove parents: for /a/b/c/d/e/f it tries f, e, d, c
  // and b. A root, which is its own parent, stops the walk early.
  for (int level = 0; level <= kLevelsAbove; ++level) {
    if (platform::IsFile(pack_.Executable(folder))) return folder;
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

bool CopyFinder::IsProgramRunning(const fs::path& program_folder) const {
  // The process list names the file a process runs by its real path; the folder given may be
  // another name of it.
  const fs::path executable = pack_.Executable(program_folder);
  // When no real path can be found, the executable path as given is compared.
  return platform::IsExecutableRunning(platform::RealPath(executable).value_or(executable));
}

}  // namespace installer
