#include "errors/mail_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/loopback_host.h"

namespace errors {
namespace {

constexpr long kConnectTimeoutSeconds = 20;
constexpr long kTransferTimeoutSeconds = 120;

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the server answered, as libcurl hands over each response line. The answers, not libcurl's
// result, decide whether the message was taken: a failure after the data was accepted (at QUIT)
// must not count as a failed send, or the fallback would deliver it a second time.
struct Conversation {
  bool greeted = false;        // a 220 greeting arrived
  bool data_started = false;   // 354: the server waits for the data
  bool data_answered = false;  // the reply to the data came (the next may be QUIT's)
  bool data_accepted = false;  // that reply was 2xx
  std::string last_reply;

  void Line(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.size() < 3) return;
    const std::string_view code = line.substr(0, 3);
    if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    last_reply = std::string(line.substr(0, 200));
    const bool final_line = line.size() == 3 || line[3] != '-';
    if (!final_line) return;
    if (!greeted) {
      greeted = code == "220";
      return;
    }
    if (data_started && !data_answered) {
      data_answered = true;
      data_accepted = code[0] == '2';
    }
    if (code == "354") data_started = true;
  }
};

size_t HeaderLine(char* buffer, size_t size, size_t count, void* user) {
  static_cast<Conversation*>(user)->Line(std::string_view(buffer, size * count));
  return size * count;
}

struct Upload {
  std::string_view data;
  size_t offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const size_t n = std::min(size * count, upload->data.size() - upload->offset);
  std::memcpy(buffer, upload->data.data() + upload->offset, n);
  upload->offset += n;
  return n;
}

bool IsTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string SmtpUrl(const MailAccount& account) {
  std::string host = account.host;
  if (host.find(':') != std::string::npos && host.front() != '[') host = "[" + host + "]";
  return std::string(account.port == 465 ? "smtps://" : "smtp://") + host + ":" +
         std::to_string(account.port);
}

SendAttempt CurlMailTransport::Send(const MailAccount& account, std::string_view password,
                                    const Envelope& envelope, std::string_view message) {
  InitialiseCurlOnce();
  SendAttempt attempt;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    attempt.error = "the mail library could not start";
    return attempt;
  }
  CURL* handle = curl.get();
  const std::string url = SmtpUrl(account);
  const std::string from = "<" + envelope.from + ">";
  const std::string to = "<" + envelope.to + ">";
  const std::string user = account.user;
  const std::string secret(password);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
      curl_slist_append(nullptr, to.c_str()), &curl_slist_free_all);
  Conversation conversation;
  Upload upload{message, 0};
  char error_buffer[CURL_ERROR_SIZE] = {};

  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> resolve(nullptr,
                                                                      &curl_slist_free_all);
  for (const std::string& entry : resolve_) {
    if (curl_slist* list = curl_slist_append(resolve.get(), entry.c_str())) {
      resolve.release();
      resolve.reset(list);
    }
  }
  if (resolve) curl_easy_setopt(handle, CURLOPT_RESOLVE, resolve.get());
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(handle, CURLOPT_USE_SSL,
                   platform::IsLoopbackHost(account.host) ? CURLUSESSL_NONE : CURLUSESSL_ALL);
  if (!user.empty()) {
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, secret.c_str());
  }
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle, CURLOPT_READFUNCTION, &ReadUpload);
  curl_easy_setopt(handle, CURLOPT_READDATA, &upload);
  curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HeaderLine);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &conversation);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_buffer);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // One message, one connection: QUIT is sent when the handle is cleaned up, and its answer
  // cannot undo a delivery.
  curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);

  const CURLcode result = curl_easy_perform(handle);
  // libcurl ends a transfer successfully only after the server's answer to the data.
  if (result == CURLE_OK || conversation.data_accepted) {
    attempt.outcome = SendOutcome::kSent;
    return attempt;
  }
  long last_code = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &last_code);
  const bool answered = conversation.greeted || last_code != 0;
  attempt.outcome =
      answered && !IsTlsFailure(result) ? SendOutcome::kRejected : SendOutcome::kNotConnected;
  const std::string detail = error_buffer[0] ? error_buffer : curl_easy_strerror(result);
  // libcurl's texts name hosts and replies, not the password; but a server may echo what it got,
  // so the password is blanked out of the whole text below.
  attempt.error = account.host + ":" + std::to_string(account.port) + ": " + detail;
  if (!conversation.last_reply.empty() && attempt.outcome == SendOutcome::kRejected) {
    attempt.error += " (server: " + conversation.last_reply + ")";
  }
  if (!secret.empty()) {
    for (size_t at = attempt.error.find(secret); at != std::string::npos;
         at = attempt.error.find(secret, at + 3)) {
      attempt.error.replace(at, secret.size(), "***");
    }
  }
  return attempt;
}

}  // namespace errors
