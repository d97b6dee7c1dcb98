// What the two update checks need from the run: their folders, the server, a way to start the
// checking program, the connection state and the clock. The configurator uses the defaults; tests
// give their own.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "updates/check_files.h"
#include "updates/parameter_line.h"

namespace updates {

struct CheckEnvironment {
  fs::path program_folder;
  CheckFolders folders;
  std::string location_label;  // "AppData" or empty
  std::string server_base;
  // Starts the program with the words as its arguments, without waiting; false when it could
  // not be started.
  std::function<bool(const fs::path& program, const std::vector<std::string>& words)> start;
  std::function<bool()> connected;
  std::function<platform::LocalDateTime()> now;
  std::function<std::string()> interface_language;
};

// The run's environment: the data locations decided at start-up, Settings/Updates.ini, a detached
// start, the system's connection state, the clock and the interface language.
CheckEnvironment DefaultCheckEnvironment(const fs::path& program_folder);

// Whether the system has a route to the outside (a default route of IPv4 or IPv6). When this
// cannot be told, the answer is yes: a check may then fail, but is never held back for nothing.
bool SystemReportsConnection();

// Writes <settings folder><check name>_LastCheck.ini: the short date on line 1, "hh:nn:ss" on
// line 2. Throws on failure.
void WriteLastCheck(const fs::path& settings_folder, const std::string& check_name,
                    const platform::LocalDateTime& now);

// Starts the checking program for one check. The last-check file goes first, so that the program
// finds it (and removes it after a failed download); a start that fails puts the earlier one
// back, so that the check stays due. False when the program could not be started.
bool StartCheckingProgram(const CheckEnvironment& env, CheckKind kind,
                          const std::string& check_name);

// Line 1 of the last-check file, or empty.
std::string LastCheckDate(const fs::path& settings_folder, const std::string& check_name);

// The timer of a check as the user interface should run it.
inline constexpr int kPollInterval = 500;
inline constexpr int kWaitInterval = 10'000;
struct CheckTimer {
  bool enabled = false;
  int interval = kPollInterval;
};

}  // namespace updates
