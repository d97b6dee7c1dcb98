/*
 * Checks that IsLoopbackHost accepts only localhost in any case, 127.x addresses and ::1 with or
 * without brackets, and rejects names that merely begin with them or are incomplete.
 */
#include "platform/loopback_host.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LoopbackHost, OnlyThisMachinesNamesAreLoopback) {
  for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "::1", "[::1]"}) {
    EXPECT_TRUE(IsLoopbackHost(host)) << host;
  }
  for (const char* host : {"127.0.0.1.example.org", "127.evil.org", "smtp.example.org", "10.0.0.1",
                           "localhost.example.org", "0.0.0.0", "127.0.0.", ""}) {
    EXPECT_FALSE(IsLoopbackHost(host)) << host;
  }
}

}  // namespace
}  // namespace platform
