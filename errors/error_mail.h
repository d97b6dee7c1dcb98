// Sending the error log (or a review) to the maker: the report body completed with the counters
// and the user's details, the message built from it, delivered through the primary account and,
// when that server answers but does not take the message, through the fallback account. The log
// is deleted only after a confirmed delivery. Used by the error window and `vornak-gen send-log`.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "errors/mail_settings.h"
#include "errors/mail_transport.h"

namespace errors {

enum class ReportKind { kError, kReview };

// The counters a report carries: launches, errors and the work time so far (the stored work time
// plus this run's).
struct ReportCounters {
  int64_t launches = 0;
  int64_t errors = 0;
  uint64_t work_ms = 0;
};

// What the user wrote (ANSI texts; the description may break lines with LF or CR LF).
struct ReporterDetails {
  std::string name;
  std::string email;
  std::string description;
  bool test = false;  // agrees to help debugging; only counted with a valid e-mail
};

// The e-mail test of the debugging check box: one part before the first at sign and one after
// it, both of Latin letters, digits, "-", "." and "_", and the part after it holds a point that is
// not its last character.
bool IsValidEmail(std::string_view text);

// The body after the counters and the user's details were appended to `body` (the log or the
// review header), every line ended by CR LF.
std::string CompleteReportBody(std::string_view body, const ReportCounters& counters,
                               const ReporterDetails& details, ReportKind kind);

struct MailMessage {
  std::string sender_name;  // "Vornak.TQ 1.5.0.2k.lang"
  std::string from;
  std::string to;
  std::string subject;
  std::string body;  // lines ended by CR LF
  std::time_t date = 0;
};

// The message as sent: headers, a blank line and the body, in the ANSI code page; a body with a
// line too long for SMTP goes quoted-printable.
std::string ComposeMessage(const MailMessage& message);
std::string MailDate(std::time_t when);
// The quoted-printable form of a text whose lines end in CR LF: lines of at most 76 characters,
// every byte outside printable ASCII (and "=") as "=XX".
std::string QuotedPrintable(std::string_view text);  // "Tue, 09 Dec 2026 18:37:02 +0000"

struct ReportRequest {
  ReportKind kind = ReportKind::kError;
  std::filesystem::path log_path;  // the error log; its content heads the body when it exists
  std::string review_header;       // a review's body when there is no log
  ReportCounters counters;
  ReporterDetails details;
  std::string sender_name;
  std::time_t date = 0;
};

struct ReportResult {
  bool sent = false;
  bool used_fallback = false;
  bool log_deleted = false;
  std::string error;  // why it was not sent (both servers' reasons when the fallback was tried)
};

// Reads the log, sends, and on a confirmed delivery deletes the log (when it still holds what was
// sent) and its folder when that is empty.
ReportResult SendReport(const ReportRequest& request, const MailSettings& settings,
                        MailTransport& transport);

}  // namespace errors
