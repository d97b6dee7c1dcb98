/*
 * Finds and validates the components under the data folder's EXACT folder at start-up.
 * ScanComponents lists that folder's subfolders in case-insensitive name order, skips those
 * without Info.ini, and passes each one to Validate. Validate checks the component's files in a
 * fixed order and fills in the Component as it goes. The first failed check becomes a Refusal, and
 * its two-language message from TextOf and RefusalMessage is kept as a warning. ReadInfo adds each
 * component's four counts into the totals the whole ScanResult shares.
 */
#include "exact/component_scan.h"

#include <algorithm>

#include "errors/guard.h"
#include "exact/component_folder.h"
#include "exact/option_script.h"
#include "exact/side_files.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace exact {
namespace {

// The fixed text of one refusal warning in each language; the folder name goes between start and
// end.
struct RefusalText {
  std::string_view english_start, english_end, russian_start, russian_end;
};

constexpr std::string_view kDisabledEn = "\". Component is disabled.";
constexpr std::string_view kDisabledRu = "\". Компонент отключен.";

// Each Refusal maps to the texts of its warning; kVersion words the text around the folder
// differently from the file errors. The closing return is reached only for a value outside the
// enum.
RefusalText TextOf(Refusal refusal) {
  switch (refusal) {
    case Refusal::kNoScript:
      return {"\r\nDon`t found file \"Exact.ini\" in component \"", kDisabledEn,
              "Не найден файл \"Exact.ini\" компонента \"", kDisabledRu};
    case Refusal::kNoCheckList:
      return {"\r\nDon`t found file \"Check.ini\" in component \"", kDisabledEn,
              "Не найден файл \"Check.ini\" компонента \"", kDisabledRu};
    case Refusal::kCheckList:
      return {"\r\nError in file \"Check.ini\", in component \"", kDisabledEn,
              "Ошибка в файле \"Check.ini\" компонента \"", kDisabledRu};
    case Refusal::kInfo:
      return {"\r\nError in file \"Info.ini\", in component \"", kDisabledEn,
              "Ошибка в файле \"Info.ini\" компонента \"", kDisabledRu};
    case Refusal::kScript:
      return {"\r\nError in file \"Exact.ini\", in component \"", kDisabledEn,
              "Ошибка в файле \"Exact.ini\" компонента \"", kDisabledRu};
    case Refusal::kVersion:
      return {"\r\nComponent \"", "\" requires a new version of Vornak.TQ. Component is disabled.",
              "Для компонента \"",
              "\" требуется более новая версия программы Vornak.TQ. Компонент отключен."};
  }
  return {};
}

// Lines starting with two slashes or two backslashes are comments and are dropped before
// Info.ini's lines are numbered.
bool IsComment(std::string_view line) { return line.starts_with("//") || line.starts_with("\\\\"); }

// An Info.ini count is a whole number from 0 to 1,000,000, so the cast to int cannot overflow;
// "-1" or "abc" gives nullopt, which makes the file invalid.
std::optional<int> Count(std::string_view text) {
  const auto value = platform::ParseInt64(text);
  if (!value || *value < 0 || *value > 1'000'000) return std::nullopt;
  return static_cast<int>(*value);
}

// The component's refusal, nullopt when it loads; fills `component`.
std::optional<Refusal> Validate(const fs::path& data_folder, int program_version,
                                const ComponentFolder& folder, Component& component,
                                ScanResult& scan) {
  // The checks run in this order and the first that fails is the refusal: Exact.ini present,
  // Check.ini present, the check list holds, the folder name can be a key, Info.ini reads, the
  // script has no problem, the version is met. A folder missing both Exact.ini and Check.ini
  // therefore reports only kNoScript.
  if (folder.File("Exact.ini").empty()) return Refusal::kNoScript;
  if (folder.File("Check.ini").empty()) return Refusal::kNoCheckList;
  const bool listed = errors::GuardedOr("01.042-03", false, [&] {
    return CheckListHolds(data_folder, folder.Lines("Check.ini"), &folder);
  });
  // A false result refuses as kCheckList, and so does the false given to the guard as its
  // fallback.
  if (!listed) return Refusal::kCheckList;
  // The folder name is the component's key in configurations: it must be able to stand there.
  if (!IsSafeName(component.folder) || component.folder.find_first_of("[];") != std::string::npos) {
    // A folder named "Mod;2" or "[x]" is refused here; it is reported as an Info.ini error because
    // the enum has no refusal of its own for a bad name.
    return Refusal::kInfo;
  }
  // ReadInfo adds this component's counts into scan.totals as it reads, also when a later line
  // makes it return nullopt.
  const auto info = errors::GuardedOr("01.042-04", std::optional<ComponentInfo>(), [&] {
    return ReadInfo(folder.Lines("Info.ini"), scan.totals);
  });
  if (!info) return Refusal::kInfo;
  component.info = *info;
  const auto script = folder.Lines("Exact.ini");
  // ScriptProblem and InterpretScript both take one CRLF-joined text.
  const std::string text = platform::JoinLinesCrLf(script);
  if (const auto problem = ScriptProblem(text, folder)) {
    // The log line names the folder and the rule that failed, while the warning names only the
    // file.
    scan.problems.push_back(component.folder + ": Exact.ini: " + *problem);
    return Refusal::kScript;
  }
  if (!folder.File("Version_requires.ini").empty()) {
    const auto lines = folder.Lines("Version_requires.ini");
    // Only the first line of Version_requires.ini is read, and an existing but empty file counts
    // as unreadable. With program_version 11, a first line of "12" refuses the component and "11"
    // loads it.
    const auto needed = lines.empty() ? std::nullopt : platform::ParseInt64(lines.front());
    // A version that cannot be read is no version this program meets.
    if (!needed || *needed > program_version) return Refusal::kVersion;
  }
  InterpretedScript rows = InterpretScript(text, folder);
  component.rows = std::move(rows.rows);
  // A problem found while interpreting does not refuse the component: the rows read before it
  // stay, the problem is logged, and it is thrown inside errors::Guarded.
  if (rows.problem) {
    scan.problems.push_back(component.folder + ": " + *rows.problem);
    errors::Guarded("01.042-06", [&] { throw std::runtime_error(*rows.problem); });
  }
  return std::nullopt;
}

}  // namespace

// Category n of Info.ini (1 to kCategoryCount) has caption index n - 1. Both arrays are function
// statics, so the returned reference stays valid.
const std::array<std::string_view, kCategoryCount>& CategoryCaptions(bool russian) {
  static const std::array<std::string_view, kCategoryCount> english = {
      "Units",
      "Buildings, wonders and projects",
      "Technologies",
      "Resources, terrain, improvements",
      "Civilizations and leaders",
      "Religions and corporations",
      "Other (specialists, civics and more)",
  };
  if (!russian) return english;
  static const std::array<std::string_view, kCategoryCount> captions = {
      "Юниты",
      "Здания, чудеса и проекты",
      "Науки",
      "Ресурсы, ландшафт, улучшения",
      "Цивилизации и лидеры",
      "Религии и корпорации",
      "Другое (специалисты, институты власти и другое)",
  };
  return captions;
}

std::string Component::Header(bool russian) const {
  // The Russian literal parts go through platform::Ansi, as the warning texts do, while the name,
  // version and author from Info.ini are joined as read.
  return russian
             ? info.russian_name + platform::Ansi(" [ версия ") + info.version +
                   platform::Ansi(", автор: ") + info.author + " ]"
             : info.english_name + " [ version " + info.version + ", author: " + info.author + " ]";
}

bool Component::ShowsForum() const {
  // The forum line shows only when it begins with kForumPrefix; an empty or different line hides
  // it.
  return info.forum.size() >= kForumPrefix.size() && info.forum.starts_with(kForumPrefix);
}

std::string RefusalMessage(Refusal refusal, std::string_view folder) {
  const RefusalText t = TextOf(refusal);
  // The layout is the English sentence with the folder, a blank line, the Russian sentence and a
  // closing CRLF. The file-error English texts also start with a CRLF.
  return platform::Ansi(t.english_start) + std::string(folder) + platform::Ansi(t.english_end) +
         "\r\n\r\n" + platform::Ansi(t.russian_start) + std::string(folder) +
         platform::Ansi(t.russian_end) + "\r\n";
}

// After comments are dropped, the lines are the English name, the Russian name, the version and
// the category, then optionally the author, e-mail and forum, then the counts. Fewer than four
// lines, or an empty name or version, is invalid.
std::optional<ComponentInfo> ReadInfo(const std::vector<std::string>& all_lines,
                                      std::array<int, 4>& totals) {
  std::vector<std::string> lines;
  for (const auto& line : all_lines) {
    if (!IsComment(line)) lines.push_back(line);
  }
  if (lines.size() < 4) return std::nullopt;
  ComponentInfo info;
  info.english_name = lines[0];
  info.russian_name = lines[1];
  info.version = lines[2];
  if (info.english_name.empty() || info.russian_name.empty() || info.version.empty()) {
    return std::nullopt;
  }
  const auto category = platform::ParseInt64(lines[3]);
  if (!category || *category < 1 || *category > kCategoryCount) return std::nullopt;
  info.category = static_cast<int>(*category);
  auto line = [&](size_t n) { return n < lines.size() ? lines[n] : std::string(); };
  info.author = line(4);
  info.email = line(5);
  info.forum = line(6);
  // From the eighth line on, every non-empty line must be a valid count, but only indexes 7 to 10
  // are stored. They are added to the shared totals as they are read, so with lines "3" then "x"
  // the 3 stays in totals though the file is refused.
  for (size_t n = 7; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    const auto count = Count(lines[n]);
    if (!count) return std::nullopt;
    if (n < 11) {
      info.totals[n - 7] = *count;
      totals[n - 7] += *count;
    }
  }
  return info;
}

bool CheckListHolds(const fs::path& data_folder, const std::vector<std::string>& lines,
                    const ComponentFolder* own) {
  // Lists name the component's own files mostly: those are found in its folder's listing.
  std::string own_prefix;
  // The prefix, such as "EXACT/Foo/", is compared without case against each listed path. Paths
  // that match are looked up in the component's own listing instead of on disk, and a missing one
  // fails the whole list.
  if (own) own_prefix = "EXACT/" + platform::PathToAnsi(own->path().filename()) + "/";
  bool any = false;
  for (const auto& line : lines) {
    std::string_view text = platform::Trim(line);
    if (text.empty()) return false;  // names the data folder itself, not a file
    any = true;
    // Relative to the data folder, written with a leading backslash.
    if (text.front() == '\\' || text.front() == '/') text.remove_prefix(1);
    // The spelling as written first (one look at the disk), else the names without case.
    const auto relative = platform::ConfineRelative(text);
    if (!relative) return false;
    const std::string slashed = platform::PathToAnsi(relative->generic_string());
    if (own && platform::StartsWithNoCase(slashed, own_prefix)) {
      if (own->File(std::string_view(slashed).substr(own_prefix.size())).empty()) return false;
      continue;
    }
    // The path as written is tried first; otherwise ResolveInside gets the original text. Either
    // way the file must exist and stay inside the data folder.
    const fs::path as_written = data_folder / *relative;
    if (platform::IsFile(as_written) && platform::StaysInside(data_folder, as_written)) continue;
    const auto path = platform::ResolveInside(data_folder, text);
    if (!path || !platform::IsFile(*path) || !platform::StaysInside(data_folder, *path)) {
      return false;
    }
  }
  return any;
}

ScanResult ScanComponents(const fs::path& data_folder, int program_version) {
  ScanResult scan;
  // All the work runs inside errors::Guarded. A missing EXACT folder, one that is not a directory,
  // or one that resolves outside the data folder gives an empty result with found 0.
  errors::Guarded("01.042-02", [&] {
    const auto root = platform::ResolveInside(data_folder, "EXACT");
    if (!root || !platform::IsDirectory(*root) || !platform::StaysInside(data_folder, *root))
      return;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(*root)) {
      // A folder reached through a link that leaves the data folder is none of its components.
      if (entry.is_symlink() && !platform::StaysInside(data_folder, entry.path())) continue;
      if (entry.is_directory()) folders.push_back(entry.path());
    }
    // Sorting by name without case makes the load order independent of the directory listing;
    // components keep this order in ScanResult.
    std::sort(folders.begin(), folders.end(), [](const fs::path& a, const fs::path& b) {
      return platform::LessNoCase(a.filename().string(), b.filename().string());
    });
    for (const fs::path& path : folders) {
      const ComponentFolder folder(path);
      // Folders without Info.ini are not counted in found. Every counted folder ends either loaded
      // or as one warning, so found equals loaded() plus the number of warnings.
      if (folder.File("Info.ini").empty()) continue;
      ++scan.found;
      Component component;
      component.folder = platform::PathToAnsi(path.filename());
      component.path = path;
      if (const auto refusal = Validate(data_folder, program_version, folder, component, scan)) {
        scan.warnings.push_back(
            {component.folder, *refusal, RefusalMessage(*refusal, component.folder)});
        continue;
      }
      // Validate succeeded, so ReadInfo has kept the category within 1 to kCategoryCount and this
      // index is in range.
      ++scan.per_category[component.info.category - 1];
      scan.components.push_back(std::move(component));
    }
  });
  return scan;
}

}  // namespace exact
