#include "generation/mod_check_run.h"

#include "errors/error_processor.h"
#include "errors/guard.h"
#include "generation/mod_check/mod_check.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace generation {

void CheckStagedMod(const GenerationInputs& inputs, const std::filesystem::path& staging,
                    const std::filesystem::path& mod, RunLog& log) {
  errors::Guarded("03.013-02", [&] {
    const std::filesystem::path game = inputs.game_folder.empty()
                                           ? std::filesystem::path()
                                           : platform::PathFromUserText(inputs.game_folder);
    const mod_check::ModCheckReport report = mod_check::CheckMod(staging, game);
    RunLog::ModCheck check;
    check.ran = true;
    check.errors = report.errors();
    check.warnings = report.warnings();
    check.totals = mod_check::Totals(report);
    for (const auto& finding : report.findings) {
      check.lines.push_back(mod_check::FormatFinding(finding));
    }
    // The report of the last run lies beside the error log, where the program keeps what a user
    // may need to read or send; the mod holds only what the game loads. A report that cannot be
    // written is an error of its own; the findings are in the log all the same.
    log.SetModCheck(check);
    const std::filesystem::path log_path = errors::Processor().LogPath();
    if (log_path.empty()) return;
    const std::filesystem::path file = log_path.parent_path() / kModCheckReportName;
    std::filesystem::create_directories(file.parent_path());
    std::string text;
    for (const char c : mod_check::FormatReport(report, mod)) {
      if (c == '\n') text += '\r';
      text += c;
    }
    platform::WriteFileAtomic(file, text);
    check.report = file;
    log.SetModCheck(std::move(check));
  });
}

}  // namespace generation
