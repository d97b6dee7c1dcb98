/*
 * Assembles error-report and review requests from process-wide state: the error processor's log
 * path and review header, the counter files in the data locations' counters folder, and the
 * program's name and version. ReadReportCounters works with any folder it is given;
 * MakeReportRequest passes the one from Locations().
 */
#include "shell/report_request.h"

#include <ctime>

#include "errors/error_processor.h"
#include "shell/data_locations.h"
#include "shell/program_identity.h"
#include "shell/usage_counters.h"

namespace shell {

errors::ReportCounters ReadReportCounters(const std::filesystem::path& counters_folder,
                                          uint64_t run_ms) {
  errors::ReportCounters counters;
  counters.launches = ReadCounter(counters_folder / "LCounter.ini").value_or(0);
  counters.errors = ReadCounter(counters_folder / "ECounter.ini").value_or(0);
  const int64_t stored = ReadCounter(counters_folder / "TNCounter.ini").value_or(0);
  // A negative stored work time counts as 0 before this run's time is added. A stored -5 with 1200
  // ms of this run gives 1200.
  counters.work_ms = (stored > 0 ? static_cast<uint64_t>(stored) : 0) + run_ms;
  return counters;
}

errors::ReportRequest MakeReportRequest(errors::ReportKind kind,
                                        const errors::ReporterDetails& details, uint64_t run_ms) {
  errors::ReportRequest request;
  request.kind = kind;
  request.log_path = errors::Processor().LogPath();
  if (kind == errors::ReportKind::kReview) {
    // Only reviews carry the header; error reports leave it empty.
    request.review_header = errors::Processor().BuildReviewHeader();
  }
  request.counters = ReadReportCounters(Locations().CountersFolder(), run_ms);
  request.details = details;
  request.sender_name = std::string(kProgramName) + " " + std::string(kProgramVersion);
  request.date = std::time(nullptr);
  return request;
}

}  // namespace shell
