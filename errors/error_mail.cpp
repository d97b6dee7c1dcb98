/*
 * Builds and sends an error or review report as one plain-text message. SendReport reads the log,
 * and CompleteReportBody appends the counters and the user's details to it. ComposeMessage adds
 * the headers and picks 8bit or quoted-printable from the body's longest line. The transport first
 * sends through the primary account. After a confirmed send the log is removed, but only when its
 * bytes still equal what was sent.
 */
#include "errors/error_mail.h"

#include <cstdio>
#include <system_error>

#include "errors/error_processor.h"
#include "platform/clock.h"
#include "platform/file_io.h"

namespace errors {
namespace {

// Only ASCII letters, digits, "-", "." and "_" are accepted, so a Cyrillic or "+" character fails
// IsValidEmail.
bool IsAddressCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_';
}

// An empty part fails, so "@x.ru" and "a@" are both rejected.
bool IsAddressPart(std::string_view part) {
  if (part.empty()) return false;
  for (const char c : part) {
    if (!IsAddressCharacter(c)) return false;
  }
  return true;
}

// Every line break as CR LF: SMTP carries nothing else, and a bare CR or LF in the user's text
// would otherwise reach the server as it is.
std::string WithCrLf(std::string_view text) {
  std::string out;
  // Reserves about one extra byte per 32 input bytes for the added CR bytes; the string still
  // grows if the text has more breaks.
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // A CR already followed by LF gives one break, not two: "a\r\nb" stays "a\r\nb", while
      // "a\rb\n" becomes "a\r\nb\r\n".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

constexpr size_t kLongestSmtpLine = 998;

bool HasLineLongerThan(std::string_view text, size_t limit) {
  size_t start = 0;
  while (start < text.size()) {
    // A final line with no CR LF runs to the end of the text and is measured too.
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // Counts bytes between breaks, so a 999-byte line passes a limit of 998 and returns true.
    if (end - start > limit) return true;
    start = end + 2;
  }
  return false;
}

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

void RemoveLogIfUnchanged(const std::filesystem::path& log_path, const std::string& sent_log,
                          ReportResult& result) {
  // An entry written while the report was on its way was not sent: the log then stays whole.
  const auto now = platform::ReadFileBytes(log_path);
  if (!now || *now != sent_log) return;
  std::error_code error;
  // The error_code overload reports failure through its result instead of throwing, so a log that
  // cannot be removed leaves log_deleted false.
  if (!std::filesystem::remove(log_path, error)) return;
  result.log_deleted = true;
  std::filesystem::remove(log_path.parent_path(), error);  // only when empty
}

}  // namespace

bool IsValidEmail(std::string_view text) {
  const size_t at = text.find('@');
  if (at == std::string_view::npos) return false;
  const std::string_view local = text.substr(0, at);
  const std::string_view domain = text.substr(at + 1);
  // Everything after the first "@" is the domain, so a second "@" makes the domain fail
  // IsAddressPart.
  if (!IsAddressPart(local) || !IsAddressPart(domain)) return false;
  const size_t point = domain.find('.');
  return point != std::string_view::npos && domain.back() != '.';
}

std::string CompleteReportBody(std::string_view body, const ReportCounters& counters,
                               const ReporterDetails& details, ReportKind kind) {
  std::string text = WithCrLf(body);
  if (!text.empty() && text.substr(text.size() - 2) != "\r\n") text += "\r\n";
  AddLine(text, kSeparator);
  AddLine(text, "Launch Count: " + std::to_string(counters.launches));
  AddLine(text, "Error Count: " + std::to_string(counters.errors));
  AddLine(text, "Time Count: " + platform::DurationText(counters.work_ms));
  AddLine(text, kSeparator);
  AddLine(text, "NickName: " + details.name);
  AddLine(text, "E-Mail: " + details.email);
  // The debugging consent line appears only in error reports, and the consent counts only with an
  // address that passes IsValidEmail.
  if (kind == ReportKind::kError) {
    AddLine(text, details.test && IsValidEmail(details.email) ? "Test - YES" : "Test - NO");
  }
  // A blank line separates the details block from the description.
  text += "\r\n";
  AddLine(text, "Text: ");
  const std::string description = WithCrLf(details.description);
  text += description;
  if (!description.empty() && description.substr(description.size() - 2) != "\r\n") {
    text += "\r\n";
  }
  return text;
}

std::string MailDate(std::time_t when) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm utc{};
  // gmtime_r turns the time into UTC fields, matching the "+0000" zone written below.
  gmtime_r(&when, &utc);
  char text[64];
  // The modulo operations keep both table indexes inside their arrays even for unexpected tm
  // fields.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday % 7],
                utc.tm_mday, kMonths[utc.tm_mon % 12], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                utc.tm_sec);
  return text;
}

std::string ComposeMessage(const MailMessage& message) {
  std::string text;
  // The display name is placed in quotes unchanged, so a quote character inside sender_name ends
  // up in the header as typed.
  AddLine(text, "From: \"" + message.sender_name + "\" <" + message.from + ">");
  AddLine(text, "To: <" + message.to + ">");
  AddLine(text, "Subject: " + message.subject);
  AddLine(text, "Date: " + MailDate(message.date));
  AddLine(text, "MIME-Version: 1.0");
  // The body is declared as the Windows Cyrillic code page, so ANSI texts must arrive already in
  // that encoding.
  AddLine(text, "Content-Type: text/plain; charset=windows-1251");
  // SMTP allows lines of 998 bytes; a longer one (a description typed as one paragraph) is sent
  // quoted-printable, which keeps every byte, rather than refused or broken by a server.
  const bool long_lines = HasLineLongerThan(message.body, kLongestSmtpLine);
  AddLine(text, long_lines ? "Content-Transfer-Encoding: quoted-printable"
                           : "Content-Transfer-Encoding: 8bit");
  text += "\r\n";
  text += long_lines ? QuotedPrintable(message.body) : message.body;
  return text;
}

std::string QuotedPrintable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Pieces are kept to 75 columns so the soft break's "=" makes 76.
  constexpr size_t kLineLimit = 76;  // with the soft break's "="
  std::string out;
  size_t column = 0;
  const auto put = [&](std::string_view piece) {
    // An encoded triple is never split across a soft break, because the whole piece moves to the
    // next line.
    if (column + piece.size() > kLineLimit - 1) {
      out += "=\r\n";
      column = 0;
    }
    out += piece;
    column += piece.size();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Only a CR directly followed by LF is a line break; a lone CR or LF falls through and is
    // encoded as "=0D" or "=0A".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // Blanks at the end of a line would be lost on the way: they are encoded.
      if (!out.empty() && (out.back() == ' ' || out.back() == '\t')) {
        const char blank = out.back();
        out.pop_back();
        --column;
        // A trailing blank is taken back and written as an encoded triple: "x \r\n" becomes
        // "x=20\r\n".
        const char encoded[] = {'=', kHex[blank >> 4], kHex[blank & 15], '\0'};
        put(encoded);
      }
      out += "\r\n";
      column = 0;
      ++i;
    } else if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
      const char plain[] = {static_cast<char>(c), '\0'};
      put(plain);
    } else {
      const char encoded[] = {'=', kHex[c >> 4], kHex[c & 15], '\0'};
      put(encoded);
    }
  }
  return out;
}

ReportResult SendReport(const ReportRequest& request, const MailSettings& settings,
                        MailTransport& transport) {
  ReportResult result;
  // An empty path or an unreadable log leaves the body head empty for an error report, or the
  // review header for a review.
  const std::optional<std::string> log =
      request.log_path.empty() ? std::nullopt : platform::ReadFileBytes(request.log_path);
  const std::string head = log                                   ? *log
                           : request.kind == ReportKind::kReview ? request.review_header
                                                                 : std::string();
  MailMessage message;
  message.sender_name = request.sender_name;
  message.to = settings.to;
  message.subject = request.kind == ReportKind::kError ? "Error log" : "Review";
  message.body = CompleteReportBody(head, request.counters, request.details, request.kind);
  message.date = request.date;

  message.from = settings.primary.from;
  SendAttempt attempt =
      transport.Send(settings.primary, settings.password, {settings.primary.from, settings.to},
                     ComposeMessage(message));
  // A primary server that cannot be reached ends the sending; one that answers but does not take
  // the message hands it to the fallback account.
  if (attempt.outcome == SendOutcome::kRejected && settings.fallback) {
    const std::string primary_error = attempt.error;
    message.from = settings.fallback->from;
    // The fallback account is sent with the same password as the primary.
    attempt = transport.Send(*settings.fallback, settings.password,
                             {settings.fallback->from, settings.to}, ComposeMessage(message));
    result.used_fallback = true;
    if (attempt.outcome != SendOutcome::kSent) {
      attempt.error = "primary: " + primary_error + "; fallback: " + attempt.error;
    }
  }
  if (attempt.outcome != SendOutcome::kSent) {
    result.error = attempt.error;
    return result;
  }
  result.sent = true;
  // The log is passed exactly as it was read, so any entry added during sending keeps the file in
  // place.
  if (log) RemoveLogIfUnchanged(request.log_path, *log, result);
  return result;
}

}  // namespace errors
