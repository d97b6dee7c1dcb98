// Where error reports are sent: Settings/Mail.ini in the program folder names a primary and a
// fallback mail account and the maker's address. The password comes from the environment
// (VORNAK_MAIL_PASSWORD) or from the file; nothing of it is built into the program.
//
//   [Primary]            [Fallback]            [Report]
//   Host=smtp.example    Host=smtp2.example    To=maker@example
//   Port=587             Port=465
//   User=account         User=account2
//   From=sender@example  From=sender2@example
//   Password=...         (the fallback logs in with the primary's password)
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace errors {

inline constexpr char kMailPasswordVariable[] = "VORNAK_MAIL_PASSWORD";
// The submission port (STARTTLS) when the file names none.
inline constexpr int kDefaultSmtpPort = 587;

struct MailAccount {
  std::string host;
  int port = kDefaultSmtpPort;
  std::string user;  // empty: no login
  std::string from;  // the sender address of this account
};

struct MailSettings {
  MailAccount primary;
  std::optional<MailAccount> fallback;
  std::string to;        // the maker's address
  std::string password;  // shared by both accounts
};

// The settings, or why there are none (a text for the user, without the password).
struct MailSettingsRead {
  std::optional<MailSettings> settings;
  std::string problem;
};

std::filesystem::path MailSettingsPath(const std::filesystem::path& program_folder);

// `environment_password` is the value of VORNAK_MAIL_PASSWORD (nullptr when unset); it takes
// precedence over the file's [Primary] Password.
MailSettingsRead ReadMailSettings(const std::filesystem::path& program_folder,
                                  const char* environment_password);
// The same with the process's environment.
MailSettingsRead ReadMailSettings(const std::filesystem::path& program_folder);

}  // namespace errors
