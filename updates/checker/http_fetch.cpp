/*
 * Performs the checking program's downloads with libcurl. Fetch turns away addresses that
 * IsAllowedServerAddress rejects. It then calls FetchOnce until a try succeeds, fails in a way
 * that a retry cannot help, or runs out of retries. FetchOnce gathers the body into a Sink through
 * Collect, which enforces the size limit, and sorts the reply into the FetchResult outcomes.
 */
#include "updates/checker/http_fetch.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/text.h"

namespace updates {
namespace {

constexpr auto kRetryPause = std::chrono::seconds(2);

struct Sink {
  std::string body;
  size_t limit = 0;
  bool too_large = false;
};

// This is libcurl's write callback. Returning a count other than the bytes passed makes libcurl
// abort the transfer, which stops a body that would cross the limit while it is still arriving.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  if (sink->body.size() + bytes > sink->limit) {
    sink->too_large = true;
    return 0;  // aborts the transfer
  }
  sink->body.append(data, bytes);
  return bytes;
}

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// One attempt; `retry` tells whether another one may help.
FetchResult FetchOnce(const std::string& url, const ServerSettings& settings, size_t limit,
                      bool& retry) {
  retry = false;
  FetchResult result;
  std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (!handle) {
    result.error = "libcurl could not be initialised";
    return result;
  }
  Sink sink;
  sink.limit = limit;
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Plain http is only ever allowed to this computer, which no proxy should stand between.
  if (platform::StartsWithNoCase(url, "http://")) curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connect_timeout_seconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.timeout_seconds);
  // Lets libcurl refuse at once a reply whose announced size is over the limit. Collect still
  // catches bodies sent without a size.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "DuviRoradUD2/2.3.0.0");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // This is checked before the curl code, because an aborted write also ends in an error code,
  // which would otherwise be retried.
  if (sink.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    result.outcome = FetchResult::Outcome::kTooLarge;
    result.error = "larger than " + std::to_string(limit) + " bytes";
    return result;
  }
  if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
    retry = true;
    return result;
  }
  if (status == 404 || status == 410) {
    result.outcome = FetchResult::Outcome::kNotFound;
    result.error = "HTTP " + std::to_string(status);
    return result;
  }
  // Any other status fails. A redirect (not followed) or a 403 is not retried; a 503 is.
  if (status != 200) {
    result.error = "HTTP " + std::to_string(status);
    retry = status >= 500;
    return result;
  }
  result.outcome = FetchResult::Outcome::kOk;
  result.body = std::move(sink.body);
  return result;
}

}  // namespace

FetchResult Fetch(const std::string& url, const ServerSettings& settings, size_t limit) {
  if (!IsAllowedServerAddress(url)) {
    FetchResult refused;
    refused.error = "not an https address, nor http to this computer: " + url;
    return refused;
  }
  FetchResult result;
  // The first try is attempt 0, so retries = 2 means up to three tries with a two-second pause
  // before each repeat.
  for (int attempt = 0;; ++attempt) {
    bool retry = false;
    result = FetchOnce(url, settings, limit, retry);
    if (!retry || attempt >= settings.retries) return result;
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace updates
