/*
 * Reads Settings/Mail.ini into mail settings and checks each field before it can reach the SMTP
 * commands. ReadMailSettings finds the file's path, then reads the Primary account, then Fallback
 * only when that section exists, then the Report address, then the password. The first problem
 * stops the read: its text is left in `problem` and `settings` stays empty. The two-argument form
 * takes the password from the caller, the one-argument form from the process environment.
 */
#include "errors/mail_settings.h"

#include <cstdlib>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace errors {
namespace {

// An address or a host goes into the SMTP commands and the message headers: nothing in it may
// break a line or close the angle brackets it is written in.
bool IsSafeField(const std::string& text) {
  // Any one of these characters rejects the whole text. An empty text passes, so the callers check
  // for emptiness themselves.
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == '<' || c == '>' || c == '"' || c == '\0') return false;
  }
  return true;
}

// The account of one section, or the problem with it.
std::optional<MailAccount> ReadAccount(const platform::IniFile& ini, const char* section,
                                       std::string& problem) {
  MailAccount account;
  account.host = ini.GetString(section, "Host", "");
  account.user = ini.GetString(section, "User", "");
  account.from = ini.GetString(section, "From", "");
  // A missing Port gives 587. The value is held as 64 bits, so a number beyond int range is
  // rejected below rather than cut short.
  const int64_t port = ini.GetInt(section, "Port", kDefaultSmtpPort);
  if (account.host.empty() || account.from.empty()) {
    problem = std::string("[") + section + "] needs Host and From";
    return std::nullopt;
  }
  if (port < 1 || port > 65535) {
    problem = std::string("[") + section + "] Port is not a port number";
    return std::nullopt;
  }
  if (!IsSafeField(account.host) || !IsSafeField(account.user) || !IsSafeField(account.from) ||
      account.host.find_first_of(" /@?#") != std::string::npos) {
    problem = std::string("[") + section + "] holds a character an address cannot have";
    return std::nullopt;
  }
  // The port fits the int field only after the 1 to 65535 check.
  account.port = static_cast<int>(port);
  return account;
}

}  // namespace

std::filesystem::path MailSettingsPath(const std::filesystem::path& program_folder) {
  // When ResolveInside yields no path, the joined path Settings/Mail.ini is used as it stands.
  return platform::ResolveInside(program_folder, "Settings\\Mail.ini")
      .value_or(program_folder / "Settings" / "Mail.ini");
}

MailSettingsRead ReadMailSettings(const std::filesystem::path& program_folder,
                                  const char* environment_password) {
  MailSettingsRead read;
  const std::filesystem::path path = MailSettingsPath(program_folder);
  if (!platform::IsFile(path)) {
    read.problem = "there is no " + path.string();
    return read;
  }
  const platform::IniFile ini = platform::IniFile::Load(path);
  MailSettings settings;
  // ReadAccount writes its problem straight into read.problem, so returning `read` unchanged
  // reports that text with no settings.
  auto primary = ReadAccount(ini, "Primary", read.problem);
  if (!primary) return read;
  settings.primary = std::move(*primary);
  // A Fallback section that exists but is incomplete fails the whole read; it is not dropped.
  if (ini.HasSection("Fallback")) {
    auto fallback = ReadAccount(ini, "Fallback", read.problem);
    if (!fallback) return read;
    settings.fallback = std::move(*fallback);
  }
  settings.to = ini.GetString("Report", "To", "");
  if (settings.to.empty() || !IsSafeField(settings.to)) {
    read.problem = "[Report] needs To, the address reports go to";
    return read;
  }
  // A variable that is set but empty counts as unset, and the file's password is used instead.
  // Only [Primary] is asked for a password; the fallback shares it.
  if (environment_password && *environment_password) {
    settings.password = environment_password;
  } else {
    settings.password = ini.GetString("Primary", "Password", "");
  }
  // A password is required only when an account has a non-empty User. With no user on either
  // account, an empty password is accepted.
  const bool login =
      !settings.primary.user.empty() || (settings.fallback && !settings.fallback->user.empty());
  if (login && settings.password.empty()) {
    read.problem =
        std::string("no password: set ") + kMailPasswordVariable + " or [Primary] Password";
    return read;
  }
  read.settings = std::move(settings);
  return read;
}

MailSettingsRead ReadMailSettings(const std::filesystem::path& program_folder) {
  // getenv gives nullptr when the variable is unset, and the two-argument form treats that like an
  // empty value.
  return ReadMailSettings(program_folder, std::getenv(kMailPasswordVariable));
}

}  // namespace errors
