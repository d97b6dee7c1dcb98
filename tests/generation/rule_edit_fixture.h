// What the tests of the rule edits share: running one step on a data folder, and the file a step
// should write, told as the lines it changes in its base.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/option_snapshot.h"
#include "errors/error_processor.h"
#include "generation/rule_edits.h"
#include "platform/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/well_formed.h"

namespace generation::rule_edit_testing {

namespace fs = std::filesystem;
using Builder = config::OptionSnapshot::Builder;

inline constexpr char kHeader[] =
    "<!-- ============================================================ -->\r\n"
    "<!-- Changed by Vornak.TQ 1.5.0 (2010) for Civilization IV: BtS -->\r\n"
    "<!-- ============================================================ -->\r\n";

// A line of the base (with its indentation) and what takes its place ("\r\n" between new lines).
struct Change {
  std::string line;
  std::string becomes;
};

// The base with the edit header after its declaration (unless the file is only edited) and each
// change made at the line's first occurrence.
inline std::string Expected(std::string text, const std::vector<Change>& changes,
                            bool header = true) {
  if (header) text.insert(text.find("\r\n") + 2, kHeader);
  for (const Change& change : changes) {
    const size_t at = text.find("\n" + change.line + "\r\n");
    EXPECT_NE(at, std::string::npos) << "the base has no line " << change.line;
    if (at != std::string::npos) text.replace(at + 1, change.line.size(), change.becomes);
  }
  return text;
}

struct Outcome {
  std::optional<std::string> file;  // nullopt: not written
  std::vector<RunLog::Miss> misses;
  std::vector<std::string> problems;
  int errors = 0;
};

inline Outcome RunStep(const fs::path& data, void (*step)(StageContext&), const Builder& options,
                       const std::string& file, NewTechnologyMarks marks = {}) {
  testing_support::TempFolder staging;
  GenerationInputs inputs;
  inputs.data_folder = data;
  inputs.options = options.Build();
  RunLog log;
  ModWriter writer(data, staging.path(), log, false);
  GameFiles files(writer);
  StageContext context{inputs, files, log, staging.path(), marks, {}};
  const int errors_before = errors::Processor().report_count();
  step(context);
  files.SaveAll();
  Outcome outcome;
  outcome.file = platform::ReadFileBytes(staging / file);
  outcome.misses = log.misses();
  outcome.problems = log.problems();
  outcome.errors = errors::Processor().report_count() - errors_before;
  if (outcome.file) {
    EXPECT_EQ(testing_support::XmlProblem(*outcome.file), "") << file;
  }
  return outcome;
}

inline Builder Standard() { return Builder::InitialState(); }
inline Builder With(std::initializer_list<std::pair<int, int>> options) {
  Builder builder = Builder::InitialState();
  for (const auto& [key, value] : options) builder.Option(key, value);
  return builder;
}

}  // namespace generation::rule_edit_testing
