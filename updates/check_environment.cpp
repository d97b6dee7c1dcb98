/*
 * Builds the update checks' default environment and carries out their file and start steps.
 * StartCheckingProgram writes the last-check file before it starts the checking program, and
 * restores or removes that file when the start fails. LastCheckDate reads back the file's first
 * line. SystemReportsConnection reads the kernel's routing tables to tell whether a default route
 * exists.
 */
#include "updates/check_environment.h"

#include "lang/interface_language.h"
#include "platform/file_io.h"
#include "platform/process_start.h"
#include "platform/text.h"
#include "shell/data_locations.h"
#include "shell/start_up.h"
#include "updates/server_settings.h"

namespace updates {

fs::path CheckingProgramPath(const fs::path& program_folder) {
  return program_folder / "Resource" / shell::kCheckingProgramFile;
}

CheckEnvironment DefaultCheckEnvironment(const fs::path& program_folder) {
  const shell::DataLocations& locations = shell::Locations();
  CheckEnvironment env;
  env.program_folder = program_folder;
  env.folders.settings = locations.SettingsFolder();
  env.folders.temp = locations.temp_folder();
  env.location_label = locations.LocationLabel();
  env.server_base = ReadServerSettings(program_folder).base;
  env.start = platform::StartDetached;
  env.connected = SystemReportsConnection;
  env.now = [] { return platform::Now(); };
  env.interface_language = [] { return lang::InterfaceLanguage(); };
  return env;
}

bool SystemReportsConnection() {
  const auto ipv4 = platform::ReadFileBytes("/proc/net/route");
  const auto ipv6 = platform::ReadFileBytes("/proc/net/ipv6_route");
  // Neither table is readable (no /proc, for example), which counts as connected.
  if (!ipv4 && !ipv6) return true;
  if (ipv4) {
    const auto lines = platform::SplitLines(*ipv4);
    for (size_t i = 1; i < lines.size(); ++i) {
      // Iface Destination Gateway ...: a default route has the destination 00000000.
      const size_t tab = lines[i].find('\t');
      // Checks the 8 characters after the first tab, the Destination field.
      if (tab != std::string::npos && lines[i].compare(tab + 1, 8, "00000000") == 0) return true;
    }
  }
  if (ipv6) {
    for (const std::string& line : platform::SplitLines(*ipv6)) {
      // Destination ::/0 on an interface other than the loopback.
      if (line.starts_with("00000000000000000000000000000000 00") && !line.ends_with(" lo")) {
        return true;
      }
    }
  }
  // The tables were readable but held no default route: not connected.
  return false;
}

void WriteLastCheck(const fs::path& settings_folder, const std::string& check_name,
                    const platform::LocalDateTime& now) {
  // Example: a check at 14:05:09 writes the short date, CR LF, then "14:05:09" and CR LF.
  platform::WriteFileAtomic(
      LastCheckFile(settings_folder, check_name),
      platform::FormatShortDate(now) + "\r\n" + platform::FormatTime(now) + "\r\n");
}

bool StartCheckingProgram(const CheckEnvironment& env, CheckKind kind,
                          const std::string& check_name) {
  // create_directories throws on failure; a folder that already exists is not an error.
  fs::create_directories(env.folders.settings);
  const fs::path last_check = LastCheckFile(env.folders.settings, check_name);
  // Read before the write, so a failed start can restore exactly the earlier bytes.
  const auto earlier = platform::ReadFileBytes(last_check);
  WriteLastCheck(env.folders.settings, check_name, env.now());
  if (env.start(CheckingProgramPath(env.program_folder),
                ParameterWords(kind, env.server_base, env.location_label))) {
    return true;
  }
  if (earlier) {
    platform::WriteFileAtomic(last_check, *earlier);
  } else {
    platform::RemoveFileQuietly(last_check);
  }
  return false;
}

std::string LastCheckDate(const fs::path& settings_folder, const std::string& check_name) {
  const auto bytes = platform::ReadFileBytes(LastCheckFile(settings_folder, check_name));
  if (!bytes) return {};
  const auto lines = platform::SplitLines(*bytes);
  // Trim drops the surrounding spaces; an empty file gives an empty date.
  return lines.empty() ? std::string() : std::string(platform::Trim(lines[0]));
}

}  // namespace updates
