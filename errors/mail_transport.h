// Delivery of one message to one SMTP server, through libcurl. TLS is required to every server
// but one on this machine (STARTTLS, or implicit TLS on port 465); a loopback server may speak
// plain SMTP. The password goes to the server only: it never appears in a result's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "errors/mail_settings.h"

namespace errors {

enum class SendOutcome {
  kSent,          // the server accepted the message data
  kNotConnected,  // no server answered (resolve, connect or TLS failed, or no greeting)
  kRejected,      // a server answered but did not take the message (login, sender, data...)
};

struct SendAttempt {
  SendOutcome outcome = SendOutcome::kNotConnected;
  std::string error;  // for the user and the command line, never with the password
};

struct Envelope {
  std::string from;  // addresses without angle brackets
  std::string to;
};

class MailTransport {
 public:
  virtual ~MailTransport() = default;
  // `message` is the whole message, headers and body, lines ended by CR LF.
  virtual SendAttempt Send(const MailAccount& account, std::string_view password,
                           const Envelope& envelope, std::string_view message) = 0;
};

class CurlMailTransport : public MailTransport {
 public:
  CurlMailTransport() = default;
  // "host:port:address" entries that take the place of name resolution (libcurl's RESOLVE), so
  // that a test can reach a server under a name that is not a loopback name.
  explicit CurlMailTransport(std::vector<std::string> resolve) : resolve_(std::move(resolve)) {}

  SendAttempt Send(const MailAccount& account, std::string_view password, const Envelope& envelope,
                   std::string_view message) override;

 private:
  std::vector<std::string> resolve_;
};

// smtps:// on port 465 (TLS from the first byte), smtp:// elsewhere.
std::string SmtpUrl(const MailAccount& account);

}  // namespace errors
