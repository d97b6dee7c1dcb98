/*
 * Builds the five words of the checking program's parameter line, joins them with blanks, and
 * parses such a list back into a request. Parsing accepts only the pairings ParameterWords
 * produces: check name, folder ending and mode must all belong to the same kind.
 */
#include "updates/parameter_line.h"

#include "shell/program_identity.h"
#include "updates/check_files.h"

namespace updates {
namespace {

constexpr char kNewVersionFolder[] = "/NewVersion/";
constexpr char kComponentsFolder[] = "/Components/";
constexpr char kComponentsMode[] = "AutoComponents";
constexpr char kPerUserLabel[] = "AppData";

std::string_view WithoutFinalSlashes(std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return base;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::vector<std::string> ParameterWords(CheckKind kind, std::string_view server_base,
                                        std::string_view location_label) {
  const bool components = kind == CheckKind::kComponents;
  return {std::string(shell::kProgramName), components ? kComponentCheck : kNewVersionCheck,
          std::string(WithoutFinalSlashes(server_base)) +
              (components ? kComponentsFolder : kNewVersionFolder),
          components ? kComponentsMode : "-", std::string(location_label)};
}

std::string ParameterLine(const std::vector<std::string>& words) {
  std::string line;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) line += ' ';
    line += words[i];
  }
  return line;
}

std::optional<CheckRequest> ParseParameterWords(const std::vector<std::string>& words) {
  // Word 0 is compared with the program name itself, so the list includes it.
  if (words.size() != 4 && words.size() != 5) return std::nullopt;
  if (words[0] != shell::kProgramName) return std::nullopt;
  CheckRequest request;
  // The check name, the mode word and the folder ending must agree; the new-version name with
  // "AutoComponents" is rejected.
  if (words[1] == kNewVersionCheck && words[3] == "-" && EndsWith(words[2], kNewVersionFolder)) {
    request.kind = CheckKind::kNewVersion;
  } else if (words[1] == kComponentCheck && words[3] == kComponentsMode &&
             EndsWith(words[2], kComponentsFolder)) {
    request.kind = CheckKind::kComponents;
  } else {
    return std::nullopt;
  }
  request.server_folder = words[2];
  const std::string label = words.size() == 5 ? words[4] : "";
  // Only "AppData" or no label is accepted; any other fifth word makes the whole line invalid.
  if (!label.empty() && label != kPerUserLabel) return std::nullopt;
  request.per_user_folder = !label.empty();
  return request;
}

}  // namespace updates
