/*
 * Runs one check in the checking program. RunCheck picks the new-version or component path by the
 * request's kind, and any exception it catches goes the same way as a failure. Each path downloads
 * through the given Fetcher and judges what came back. When it delivers or refuses, it writes its
 * result files first and the ready marker in the temporary folder last. Fail is the only exit that
 * leaves no result; it removes that check's last-check file instead.
 */
#include "updates/checker/checker_run.h"

#include <vector>

#include "platform/file_io.h"
#include "platform/text.h"
#include "updates/component_list.h"
#include "updates/description.h"

namespace updates {
namespace {

// Only the first line of Version.txt is used. A longer reply is reported as too large and fails
// the check.
constexpr size_t kMaxVersionBytes = 1024;

// Splits trimmed dotted text into numbers: "1.6" gives {1, 6}. It returns nullopt when any part is
// empty or holds anything but digits, so "1..6", "1.6." and "-1" give nullopt. Parts are capped at
// nine digits, so each fits in int64_t and the parse below cannot fail.
std::optional<std::vector<int64_t>> VersionParts(std::string_view text) {
  text = platform::Trim(text);
  if (text.empty()) return std::nullopt;
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos ||
        part.size() > 9) {
      return std::nullopt;
    }
    parts.push_back(*platform::ParseInt64(part));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// Downloaded bytes replace the file at the name itself: a link found there is removed, never
// written through, so that a server's text never lands in a file the link leads to.
void Deliver(const fs::path& path, std::string_view bytes) {
  // The error_code form makes a missing file count as no link instead of throwing. A failing
  // remove still throws and ends in RunCheck's catch.
  std::error_code error;
  if (fs::is_symlink(path, error)) fs::remove(path);
  platform::WriteFileAtomic(path, bytes);
}

CheckOutcome Fail(const CheckRequest& request, const CheckFolders& folders, std::ostream& log,
                  const std::string& why) {
  log << "DuviRoradUD2: the check failed: " << why << "\n";
  // The check's kind picks the name: a component check removes VKAutoC150_LastCheck.ini from the
  // settings folder.
  platform::RemoveFileQuietly(LastCheckFile(folders.settings, request.kind == CheckKind::kNewVersion
                                                                  ? kNewVersionCheck
                                                                  : kComponentCheck));
  return CheckOutcome::kFailed;
}

// A description as the server sent it, or nullopt (with the reason logged) when it is unusable.
std::optional<std::string> FetchDescription(const Fetcher& fetch, const std::string& url,
                                            bool& missing, std::string& why) {
  const FetchResult result = fetch(url, kMaxDescriptionBytes);
  // This is set before the outcome is judged, so the caller can tell an absent file (404 or 410)
  // from any other failure. A body that arrives but is no description counts as present.
  missing = result.outcome == FetchResult::Outcome::kNotFound;
  if (result.outcome != FetchResult::Outcome::kOk) {
    why = url + ": " + result.error;
    return std::nullopt;
  }
  if (!ParseDescription(result.body)) {
    why = url + ": not a description (four lines at least, the fourth a size in KB)";
    return std::nullopt;
  }
  return result.body;
}

CheckOutcome CheckNewVersion(const CheckRequest& request, const CheckFolders& folders,
                             const std::string& installed_version, const Fetcher& fetch,
                             std::ostream& log) {
  const FetchResult version = fetch(request.server_folder + "Version.txt", kMaxVersionBytes);
  if (version.outcome != FetchResult::Outcome::kOk) {
    return Fail(request, folders, log, "Version.txt: " + version.error);
  }
  const auto lines = platform::SplitLines(version.body);
  // An empty Version.txt compares an empty text, which VersionParts rejects, so it fails like a
  // malformed first line.
  const auto order = CompareVersions(lines.empty() ? "" : lines[0], installed_version);
  if (!order) return Fail(request, folders, log, "Version.txt holds no version number");
  fs::create_directories(folders.temp);
  if (*order <= 0) {
    Deliver(NoNewVersionMarker(folders), "");
    Deliver(ReadyMarker(folders), "");
    log << "DuviRoradUD2: no newer version than " << installed_version << "\n";
    return CheckOutcome::kNoNewVersion;
  }
  bool missing = false;
  std::string why;
  const auto russian =
      FetchDescription(fetch, request.server_folder + "Description.txt", missing, why);
  if (!russian) return Fail(request, folders, log, why);
  const auto english =
      FetchDescription(fetch, request.server_folder + "DescriptionEng.txt", missing, why);
  // The English description may be absent. One that exists but is unusable, or that fails for
  // another reason, fails the whole check just as the Russian one does.
  if (!english && !missing) return Fail(request, folders, log, why);
  // The English one first: the Russian description is what the configurator looks for.
  if (english) {
    Deliver(DescriptionFile(folders, "Eng"), *english);
  } else {
    // An English text left from an earlier check is removed, so it cannot stand beside the new
    // Russian description.
    platform::RemoveFileQuietly(DescriptionFile(folders, "Eng"));
  }
  Deliver(DescriptionFile(folders, ""), *russian);
  Deliver(ReadyMarker(folders), "");
  log << "DuviRoradUD2: version " << platform::Trim(lines[0]) << " is out\n";
  return CheckOutcome::kNewVersion;
}

CheckOutcome CheckComponents(const CheckRequest& request, const CheckFolders& folders,
                             const Fetcher& fetch, std::ostream& log) {
  const FetchResult list = fetch(request.server_folder + "List.ini", kMaxListBytes);
  fs::create_directories(folders.temp);
  std::string reason;
  // An oversized list counts as a refusal, so the configurator is told why and the last-check file
  // is not removed. Other download failures go through Fail.
  if (list.outcome == FetchResult::Outcome::kTooLarge) {
    reason = "List.ini: " + list.error;
  } else if (list.outcome != FetchResult::Outcome::kOk) {
    return Fail(request, folders, log, "List.ini: " + list.error);
  } else if (!ListIsComplete(list.body)) {
    reason = "List.ini has fewer lines than its CntSize";
  } else {
    ParseComponentList(list.body, &reason);
  }
  if (!reason.empty()) {
    // Refused whole: the configurator keeps the list it has and says why.
    Deliver(ComponentsRefusedMarker(folders), reason + "\r\n");
    Deliver(ComponentsReadyMarker(folders), "");
    log << "DuviRoradUD2: the list was refused: " << reason << "\n";
    return CheckOutcome::kListRefused;
  }
  // A refusal marker left from an earlier run would make TakeOverList refuse this list, so it goes
  // before the list lands.
  platform::RemoveFileQuietly(ComponentsRefusedMarker(folders));
  Deliver(DeliveredList(folders), list.body);
  Deliver(ComponentsReadyMarker(folders), "");
  log << "DuviRoradUD2: the list of components was delivered\n";
  return CheckOutcome::kListDelivered;
}

}  // namespace

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
  auto left = VersionParts(a);
  auto right = VersionParts(b);
  if (!left || !right) return std::nullopt;
  const size_t size = std::max(left->size(), right->size());
  left->resize(size, 0);
  right->resize(size, 0);
  if (*left < *right) return -1;
  if (*left > *right) return 1;
  return 0;
}

CheckOutcome RunCheck(const CheckRequest& request, const CheckFolders& folders,
                      const std::string& installed_version, const Fetcher& fetch,
                      std::ostream& log) {
  // Filesystem exceptions become an ordinary failure, so the last-check file is still removed and
  // the check is due again.
  try {
    return request.kind == CheckKind::kNewVersion
               ? CheckNewVersion(request, folders, installed_version, fetch, log)
               : CheckComponents(request, folders, fetch, log);
  } catch (const std::exception& error) {
    return Fail(request, folders, log, error.what());
  }
}

}  // namespace updates
