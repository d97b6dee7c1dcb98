/*
 * Maps the folders the program asks for onto Linux locations. Variables come from a passed
 * EnvironmentLookup, except in PrivateTempFolder and RuntimeFolder, which read the process
 * environment. Special folders try a registry value first, then XDG variables, user-dirs.dirs or
 * fixed system paths. Private folders count only after lstat shows a real directory of this user
 * with no group or other bits.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/paths.h"
#include "platform/text.h"

namespace platform {
namespace {

// An empty HOME counts as unset, and then paths land under /tmp.
fs::path Home(const EnvironmentLookup& env) {
  if (auto home = env("HOME"); home && !home->empty()) return *home;
  return "/tmp";
}

fs::path XdgOr(const EnvironmentLookup& env, const std::string& variable,
               const fs::path& fallback_below_home) {
  // As XDG requires, an empty or relative value is ignored: with XDG_DATA_HOME unset and
  // HOME=/home/a, ".local/share" gives /home/a/.local/share.
  if (auto value = env(variable); value && !value->empty() && fs::path(*value).is_absolute()) {
    return *value;
  }
  return Home(env) / fallback_below_home;
}

// A folder named in ~/.config/user-dirs.dirs (XDG_DESKTOP_DIR="$HOME/Desktop"), else the default.
fs::path UserDir(const EnvironmentLookup& env, const std::string& name, const fs::path& fallback) {
  // An environment variable of the same name wins over the file; a missing file just yields no
  // lines.
  if (auto direct = env(name); direct && !direct->empty()) return *direct;
  std::ifstream in(XdgOr(env, "XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view text = Trim(line);
    if (!text.starts_with(name + "=")) continue;
    std::string value(Trim(text.substr(name.size() + 1)));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // With HOME=/home/a, "$HOME/Desktop" becomes /home/a/Desktop; a relative value is skipped and
    // later lines are still read.
    if (value.starts_with("$HOME")) return Home(env).string() + value.substr(5);
    if (fs::path(value).is_absolute()) return value;
  }
  return Home(env) / fallback;
}

// Ensures `folder` is a real folder owned by this user with mode 0700.
bool IsPrivateFolder(const fs::path& folder) {
  struct stat st {};
  // lstat does not follow links, so a link at the name fails the directory test below rather than
  // vouching for its target.
  if (lstat(folder.c_str(), &st) != 0) {
    // The umask can only clear bits of 0700, so a folder made here still passes the 077 test
    // below.
    if (mkdir(folder.c_str(), 0700) != 0) return false;
    if (lstat(folder.c_str(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::string> GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

fs::path TempFolder(const EnvironmentLookup& env) {
  // The first non-empty value wins; unlike XdgOr, a relative value is taken as given.
  for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
    if (auto value = env(name); value && !value->empty()) return *value;
  }
  return "/tmp";
}

fs::path PrivateTempFolder() {
  const fs::path base = TempFolder();
  std::error_code ec;
  fs::create_directories(base, ec);
  // The name carries the effective user id, so each user has a separate expected folder.
  const fs::path folder = base / ("Ostrel-" + std::to_string(geteuid()));
  if (IsPrivateFolder(folder)) return folder;
  // Someone else's folder (or a link) sits under our name: take a fresh one for this run.
  static const fs::path fresh = [&] {
    std::string pattern = (base / "Ostrel-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : base;
  }();
  return fresh;
}

fs::path SpecialFolder(ShellFolder folder, const RegistryData& registry,
                       const EnvironmentLookup& env) {
  struct Entry {
    ShellFolder folder;
    const char* value_name;
    std::string_view root;
  };
  static constexpr Entry kEntries[] = {
      {ShellFolder::kAppData, "AppData", kHkeyCurrentUser},
      {ShellFolder::kCommonPrograms, "Common Programs", kHkeyLocalMachine},
      {ShellFolder::kCommonDesktop, "Common Desktop", kHkeyLocalMachine},
      {ShellFolder::kDesktop, "Desktop", kHkeyCurrentUser},
      {ShellFolder::kPrograms, "Programs", kHkeyCurrentUser},
      {ShellFolder::kCommonAppData, "Common AppData", kHkeyLocalMachine},
      {ShellFolder::kLocalAppData, "Local AppData", kHkeyCurrentUser},
      {ShellFolder::kProgramFiles, "ProgramFilesDir", kHkeyLocalMachine},
      {ShellFolder::kDocuments, "Personal", kHkeyCurrentUser},
  };
  const Entry* entry = nullptr;
  // The table's codes are unique, so at most one entry matches; a code not in it, such as 1,
  // yields the temporary folder.
  for (const auto& e : kEntries) {
    if (e.folder == folder) entry = &e;
  }
  if (!entry) return TempFolder(env);

  // Program Files is read under the CurrentVersion key; every other folder under the shell-folders
  // key.
  const std::string key = RegistryKey(
      entry->root, folder == ShellFolder::kProgramFiles ? kCurrentVersionKey : kShellFoldersKey);
  if (const auto stored = registry.ReadString(key, entry->value_name); stored && !stored->empty()) {
    return PathFromAnsi(*stored);
  }
  switch (folder) {
    case ShellFolder::kAppData:
      return XdgOr(env, "XDG_DATA_HOME", ".local/share");
    case ShellFolder::kCommonPrograms:
      return "/usr/share/applications";
    case ShellFolder::kCommonDesktop:
      return {};
    case ShellFolder::kDesktop:
      return UserDir(env, "XDG_DESKTOP_DIR", "Desktop");
    case ShellFolder::kPrograms:
      return XdgOr(env, "XDG_DATA_HOME", ".local/share") / "applications";
    case ShellFolder::kCommonAppData:
      return "/var/lib";
    case ShellFolder::kLocalAppData:
      return XdgOr(env, "XDG_STATE_HOME", ".local/state");
    case ShellFolder::kProgramFiles:
      return "/opt";
    case ShellFolder::kDocuments:
      return UserDir(env, "XDG_DOCUMENTS_DIR", "Documents");
  }
  return {};
}

fs::path RuntimeFolder() {
  if (const auto runtime = GetEnvironment("XDG_RUNTIME_DIR"); runtime && !runtime->empty()) {
    // XDG_RUNTIME_DIR is used only when its subfolder passes the same owner and mode test as the
    // private temporary folder.
    const fs::path folder = fs::path(*runtime) / "Ostrel";
    if (IsPrivateFolder(folder)) return folder;
  }
  const fs::path folder = PrivateTempFolder() / "locks";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

bool IsOnLocalDisk(const fs::path& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return true;  // let the marker search decide
  // f_type holds the file system's type number; any type not listed counts as local.
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x9660:      // ISO 9660 (CD)
    case 0x15013346:  // UDF (DVD)
      return false;
    default:
      return true;
  }
}

fs::path ExecutablePath() {
  std::error_code ec;
  fs::path path = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : path;
}

}  // namespace platform
