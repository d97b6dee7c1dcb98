#include "updates/check_environment.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lang/interface_language.h"
#include "platform/file_io.h"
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
  env.start = StartDetached;
  env.connected = SystemReportsConnection;
  env.now = [] { return platform::Now(); };
  env.interface_language = [] { return lang::InterfaceLanguage(); };
  return env;
}

bool StartDetached(const fs::path& program, const std::vector<std::string>& words) {
  // Everything the children need is prepared before fork: after it only async-signal-safe calls.
  const std::string path = program.string();
  const std::string folder = program.parent_path().string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // The intermediate child leaves at once, so the program is nobody's child to wait for.
    close(report[0]);
    setsid();
    const char failed = 1;
    const pid_t grandchild = fork();
    if (grandchild > 0) _exit(0);
    if (grandchild == 0 && chdir(folder.c_str()) == 0) execv(path.c_str(), argv.data());
    (void)!write(report[1], &failed, 1);
    _exit(127);
  }
  close(report[1]);
  int status = 0;
  waitpid(child, &status, 0);
  // The write end closes on a successful exec; one byte means the start failed.
  char failed = 0;
  const bool started = read(report[0], &failed, 1) == 0;
  close(report[0]);
  return started;
}

bool SystemReportsConnection() {
  const auto ipv4 = platform::ReadFileBytes("/proc/net/route");
  const auto ipv6 = platform::ReadFileBytes("/proc/net/ipv6_route");
  if (!ipv4 && !ipv6) return true;
  if (ipv4) {
    const auto lines = platform::SplitLines(*ipv4);
    for (size_t i = 1; i < lines.size(); ++i) {
      // Iface Destination Gateway ...: a default route has the destination 00000000.
      const size_t tab = lines[i].find('\t');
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
  return false;
}

void WriteLastCheck(const fs::path& settings_folder, const std::string& check_name,
                    const platform::LocalDateTime& now) {
  platform::WriteFileAtomic(
      LastCheckFile(settings_folder, check_name),
      platform::FormatShortDate(now) + "\r\n" + platform::FormatTime(now) + "\r\n");
}

std::string LastCheckDate(const fs::path& settings_folder, const std::string& check_name) {
  const auto bytes = platform::ReadFileBytes(LastCheckFile(settings_folder, check_name));
  if (!bytes) return {};
  const auto lines = platform::SplitLines(*bytes);
  return lines.empty() ? std::string() : std::string(platform::Trim(lines[0]));
}

}  // namespace updates
