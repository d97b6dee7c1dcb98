// Downloads for the checking program, through libcurl: one file at a time, bounded in size and
// time, with a few retries for failures that may pass.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "updates/server_settings.h"

namespace updates {

struct FetchResult {
  enum class Outcome { kOk, kNotFound, kTooLarge, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::string body;
  std::string error;  // what went wrong, for the program's log
};

// Fetches `url` (which must pass IsAllowedServerAddress) with the settings' time-outs. A body
// longer than `limit` bytes is cut off at once and reported as too large. No redirects are
// followed. Connection failures, time-outs and server errors (5xx) are tried again up to
// `settings.retries` times, two seconds apart; a 404 and an oversized body are not.
FetchResult Fetch(const std::string& url, const ServerSettings& settings, size_t limit);

using Fetcher = std::function<FetchResult(const std::string& url, size_t limit)>;

}  // namespace updates
