// Where the update server is and how patiently it is asked: Settings/Updates.ini in the program
// folder, section [Server]. Read by the configurator (the base address of the parameter line) and
// by the checking program (its time-outs).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace updates {

// A placeholder under the example domain: a copy without its own Updates.ini asks nobody real.
inline constexpr char kDefaultServerBase[] = "https://updates.example.com/vornak";

struct ServerSettings {
  std::string base = kDefaultServerBase;
  // Whole transfer of one file, seconds (1 to 300).
  long timeout_seconds = 30;
  // Connecting, seconds; never longer than the transfer.
  long connect_timeout_seconds = 10;
  // Further attempts after a failed one (0 to 5), two seconds apart.
  int retries = 2;
};

// Base = address; TimeoutSeconds and Retries are optional. Out-of-range numbers take the
// defaults; a missing file gives every default.
ServerSettings ReadServerSettings(const std::filesystem::path& program_folder);

// Addresses the checking program may fetch from: https, or plain http only to a loopback host
// (127.0.0.0/8, localhost, [::1]) for a local test server. No user information, no blanks or
// control characters.
bool IsAllowedServerAddress(std::string_view url);

// A download page a description may name: an http or https address without blanks or control
// characters. Nothing else (a local path, a file: or javascript: link) is ever opened.
bool IsWebAddress(std::string_view url);

}  // namespace updates
