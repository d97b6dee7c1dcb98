// What an error report or a review sends, gathered from the data locations: the error log's
// path, the counters, the review header, the program's name as the sender's.
#pragma once

#include <cstdint>
#include <filesystem>

#include "errors/error_mail.h"

namespace shell {

// Launches (LCounter), errors (ECounter) and the stored work time (TNCounter) plus `run_ms`, the
// time of this run so far; a missing or unreadable counter counts 0.
errors::ReportCounters ReadReportCounters(const std::filesystem::path& counters_folder,
                                          uint64_t run_ms);

// The request the error window and `vornak-gen send-log` send, for the process's data locations
// and error processor.
errors::ReportRequest MakeReportRequest(errors::ReportKind kind,
                                        const errors::ReporterDetails& details, uint64_t run_ms);

}  // namespace shell
