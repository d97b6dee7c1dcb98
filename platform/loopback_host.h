// Whether a host name names this machine: the only hosts that reports and checks may reach
// without TLS.
#pragma once

#include <string_view>

namespace platform {

// "localhost" (any case), ::1 (bare or in brackets) and 127.a.b.c in dotted decimal; a name that
// merely begins so ("127.0.0.1.example.org", "localhost.example.org") is no loopback host.
bool IsLoopbackHost(std::string_view host);

}  // namespace platform
