// The checking program's work for one check: download from the server folder it was given and
// leave the files the configurator polls for. Every file is written beside its target and renamed
// into place, and the markers come last, so the configurator never reads half a result.
//
// Server layout (under <base>/NewVersion/ and <base>/Components/):
//   NewVersion/Version.txt         line 1: the newest version ("1.6.0.0")
//   NewVersion/Description.txt     the Russian description of that version
//   NewVersion/DescriptionEng.txt  the English description (optional)
//   Components/List.ini            the list of available components
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "updates/check_files.h"
#include "updates/checker/http_fetch.h"
#include "updates/parameter_line.h"

namespace updates {

enum class CheckOutcome { kNewVersion, kNoNewVersion, kListDelivered, kListRefused, kFailed };

// `installed_version` is the configurator's file version. On a failure (no server, a time-out, a
// malformed description) nothing is left but the removal of the last-check file, so that the
// check is due again at the next start.
CheckOutcome RunCheck(const CheckRequest& request, const CheckFolders& folders,
                      const std::string& installed_version, const Fetcher& fetch,
                      std::ostream& log);

// Compares dotted version numbers ("1.5.0.2" < "1.6"); missing parts count as 0. nullopt when
// either is not made of decimal numbers.
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

}  // namespace updates
