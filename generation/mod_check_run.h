// The mod check at the end of a run: the staged mod, complete, is checked against the game before
// it takes its place; the result goes into the run's log and the report into ModCheck.txt beside
// the error log.
#pragma once

#include <filesystem>

#include "generation/generation_inputs.h"
#include "generation/run_log.h"

namespace generation {

inline constexpr char kModCheckReportName[] = "ModCheck.txt";

// Checks the mod staged in `staging`, which becomes `mod`, against the game of the inputs.
void CheckStagedMod(const GenerationInputs& inputs, const std::filesystem::path& staging,
                    const std::filesystem::path& mod, RunLog& log);

}  // namespace generation
