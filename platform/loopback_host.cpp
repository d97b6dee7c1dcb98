/*
 * Accepts localhost names and 127.x.x.x addresses by their spelling alone, with no name
 * resolution.
 */
#include "platform/loopback_host.h"

#include "platform/text.h"

namespace platform {

bool IsLoopbackHost(std::string_view host) {
  if (EqualsNoCase(host, "localhost") || host == "::1" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 3 && host.back() != '.';
}

}  // namespace platform
