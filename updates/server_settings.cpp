/*
 * Reads the server base address, the time-outs and the retry count from an INI file, keeping each
 * default whose value is missing or out of range. It also tests addresses by characters, scheme
 * and host before they are fetched from or opened.
 */
#include "updates/server_settings.h"

#include <algorithm>

#include "platform/ini_file.h"
#include "platform/loopback_host.h"
#include "platform/text.h"

namespace updates {
namespace {

// Rejects blanks and control bytes (0x20 and below), DEL and every byte above it, backslashes and
// double quotes.
bool HasOnlyAddressCharacters(std::string_view url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '\\' || c == '"') return false;
  }
  return true;
}

// The host of "scheme://host[:port]/..." (brackets kept for IPv6), or empty.
std::string_view HostOf(std::string_view url, size_t scheme_end) {
  std::string_view rest = url.substr(scheme_end);
  const size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (authority.find('@') != std::string_view::npos) return {};
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

ServerSettings ReadServerSettings(const std::filesystem::path& program_folder) {
  ServerSettings settings;
  const auto file = platform::IniFile::Load(program_folder / "Settings" / "Updates.ini");
  const std::string base(platform::Trim(file.GetString("Server", "Base", "")));
  if (!base.empty()) settings.base = base;
  const int64_t timeout = file.GetInt("Server", "TimeoutSeconds", settings.timeout_seconds);
  // The connect time-out is clamped to the transfer time-out: TimeoutSeconds 5 gives 5 for both,
  // and 30 leaves connecting at 10.
  if (timeout >= 1 && timeout <= 300) settings.timeout_seconds = timeout;
  settings.connect_timeout_seconds =
      std::min(settings.connect_timeout_seconds, settings.timeout_seconds);
  const int64_t retries = file.GetInt("Server", "Retries", settings.retries);
  if (retries >= 0 && retries <= 5) settings.retries = static_cast<int>(retries);
  return settings;
}

bool IsAllowedServerAddress(std::string_view url) {
  if (!HasOnlyAddressCharacters(url)) return false;
  if (platform::StartsWithNoCase(url, "https://")) return !HostOf(url, 8).empty();
  if (platform::StartsWithNoCase(url, "http://")) return platform::IsLoopbackHost(HostOf(url, 7));
  return false;
}

bool IsWebAddress(std::string_view url) {
  if (!HasOnlyAddressCharacters(url)) return false;
  for (const size_t scheme : {size_t{7}, size_t{8}}) {
    const std::string_view prefix = scheme == 7 ? "http://" : "https://";
    if (platform::StartsWithNoCase(url, prefix)) return !HostOf(url, scheme).empty();
  }
  return false;
}

}  // namespace updates
