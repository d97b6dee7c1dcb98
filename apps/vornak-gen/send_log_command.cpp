/*
 * Sends the program folder's error log by e-mail. It reads options, with the free texts converted
 * to the code page, and checks the --test address and the folder. It then reads the mail settings
 * before touching anything, sets up the locations and error log for that folder, builds the report
 * request and sends it through curl. A missing log still sends the counters and description; the
 * exit status is 0 only when the report was sent.
 */
#include "apps/vornak-gen/send_log_command.h"

#include <filesystem>
#include <string>

#include "errors/error_mail.h"
#include "errors/error_processor.h"
#include "errors/mail_settings.h"
#include "errors/mail_transport.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "shell/report_request.h"
#include "shell/start_up.h"

namespace vornak_gen {

const char kSendLogUsage[] =
    "       vornak-gen send-log [--program DIR] [--description TEXT] [--name NAME]\n"
    "                           [--email ADDRESS] [--test]\n";

namespace {

int Usage(std::ostream& err) {
  err << "usage: vornak-gen send-log [--program DIR] [--description TEXT] [--name NAME]\n"
         "                           [--email ADDRESS] [--test]\n";
  return 2;
}

}  // namespace

int RunSendLogCommand(const std::vector<std::string_view>& args, std::ostream& out,
                      std::ostream& err) {
  std::filesystem::path program_folder = platform::ExecutablePath().parent_path();
  errors::ReporterDetails details;
  // has_value is computed before the index moves, so an option that is last on the line falls
  // through to the usage error (exit 2). --test is the only option that takes no value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool has_value = i + 1 < args.size();
    // The command line is UTF-8; the report is in the program's code page.
    if (arg == "--program" && has_value) {
      program_folder = std::filesystem::absolute(std::string(args[++i]));
    } else if (arg == "--description" && has_value) {
      details.description = platform::Utf8ToCp1251(args[++i]);
    } else if (arg == "--name" && has_value) {
      details.name = platform::Utf8ToCp1251(args[++i]);
    } else if (arg == "--email" && has_value) {
      details.email = platform::Utf8ToCp1251(args[++i]);
    } else if (arg == "--test") {
      details.test = true;
    } else {
      return Usage(err);
    }
  }
  // Checked before the folder or settings are touched, and counted as an argument error (2).
  if (details.test && !errors::IsValidEmail(details.email)) {
    err << "vornak-gen: --test needs a valid --email (name@domain.tld)\n";
    return 2;
  }
  // A folder that does not exist is a runtime failure (1), not an argument error.
  if (!platform::IsDirectory(program_folder)) {
    err << "vornak-gen: " << program_folder.string() << " is not a folder\n";
    return 1;
  }
  // The settings are read before anything is touched: without them nothing is written.
  const errors::MailSettingsRead read = errors::ReadMailSettings(program_folder);
  if (!read.settings) {
    err << "vornak-gen: sending error logs is not set up: " << read.problem << "\n"
        << "  see the README's section on Settings/Mail.ini\n";
    return 1;
  }
  // Every default path is kept except the program folder, and the locations are set up before the
  // request is made.
  shell::StartUpPaths paths = shell::DefaultStartUpPaths();
  paths.program_folder = program_folder;
  shell::SetUpLocationsAndErrorLog(paths);

  const errors::ReportRequest request =
      shell::MakeReportRequest(errors::ReportKind::kError, details, 0);
  // A missing log is only reported; sending goes on.
  if (!platform::IsFile(request.log_path)) {
    out << "no error log at " << request.log_path.string()
        << "; sending the counters and the description only\n";
  }
  errors::CurlMailTransport transport;
  const errors::ReportResult result = errors::SendReport(request, *read.settings, transport);
  // On failure the log's path is printed so the user can still find it.
  if (!result.sent) {
    err << "vornak-gen: the error log was not sent: " << result.error << "\n"
        << "  the log is kept at " << request.log_path.string() << "\n";
    return 1;
  }
  // The recipient comes from the settings that were read, and the note shows when the primary
  // account did not take the message.
  out << "sent to " << read.settings->to
      << (result.used_fallback ? " through the fallback account" : "") << "\n";
  if (result.log_deleted) out << "the error log was deleted\n";
  return 0;
}

}  // namespace vornak_gen
