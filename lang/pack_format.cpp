/*
 * Classifies single pack lines and reads whole pack files. ParsePackText walks the lines, drops
 * comments, and collects malformed headers with their 1-based numbers. It splits the file at the
 * first section header: lines before it give the identification and the translator credit, and
 * lines from it on are kept verbatim as store lines for ParseSections. ReadPackFile adds the file
 * read. IsSafeLanguageName screens language names before they are used to build folder paths.
 */
#include "lang/pack_format.h"

#include "platform/file_io.h"
#include "platform/text.h"

namespace lang {
namespace {

// The open mark must stand at the very start, since a leading blank makes a value line. Only then
// is the line trimmed and the name taken between the marks: "[|Main|]  " gives "Main", and
// "[|Main" fails. The length test keeps "[|]" from reading its marks as overlapping.
bool CloseHeader(std::string_view line, std::string_view open, std::string_view close,
                 std::string& name) {
  if (line.substr(0, open.size()) != open) return false;
  // Trailing blanks after the closing mark are tolerated; anything else is not a header.
  const std::string_view rest = platform::Trim(line);
  if (rest.size() < open.size() + close.size() ||
      rest.substr(rest.size() - close.size()) != close) {
    return false;
  }
  name = std::string(rest.substr(open.size(), rest.size() - open.size() - close.size()));
  return true;
}

// The key is matched without case, while the value keeps its own case and blanks. A line that does
// not start with the key gives an empty string.
std::string RestAfterKey(std::string_view line, std::string_view key) {
  return platform::StartsWithNoCase(line, key) ? std::string(line.substr(key.size()))
                                               : std::string();
}

}  // namespace

bool IsCommentLine(std::string_view line) {
  // Only the first two characters count, so an indented "//" line is a value line.
  return line.substr(0, 2) == "//" || line.substr(0, 2) == "\\\\";
}

PackLine ClassifyLine(std::string_view line) {
  // Comments are tested first, so "//[|Main|]" is a comment and not a header.
  if (IsCommentLine(line)) return {LineKind::kComment, {}};
  PackLine result;
  if (line.substr(0, 2) == "[|") {
    if (!CloseHeader(line, "[|", "|]", result.name) || result.name.empty()) {
      return {LineKind::kMalformed, {}};
    }
    result.kind = LineKind::kSection;
    return result;
  }
  if (line.substr(0, 2) == "<|") {
    if (!CloseHeader(line, "<|", "|>", result.name) || result.name.empty()) {
      return {LineKind::kMalformed, {}};
    }
    // "Hint-" is stripped without case: "<|hint-Ok|>" is a hint block for "Ok", and "<|Hint-|>" is
    // malformed. The NTC test comes after it, so "<|Hint-NTCx|>" stays a hint block.
    if (platform::StartsWithNoCase(result.name, "Hint-")) {
      result.name.erase(0, 5);
      result.kind = result.name.empty() ? LineKind::kMalformed : LineKind::kHintBlock;
    } else if (platform::StartsWithNoCase(result.name, "NTC")) {
      result.kind = LineKind::kIgnoredBlock;
    } else {
      result.kind = LineKind::kTextBlock;
    }
    return result;
  }
  return {LineKind::kValue, {}};
}

PackFile ParsePackText(std::string_view bytes) {
  PackFile file;
  bool in_sections = false;
  // Every line is counted, comments included, so reported numbers match the file.
  int number = 0;
  for (std::string& line : platform::SplitLines(bytes)) {
    ++number;
    const PackLine kind = ClassifyLine(line);
    if (kind.kind == LineKind::kComment) continue;
    if (kind.kind == LineKind::kMalformed) {
      file.malformed.push_back({number, line});
      continue;
    }
    // in_sections never turns off: after the first header, every kept line goes to store_lines,
    // including credit-like lines.
    if (kind.kind == LineKind::kSection) in_sections = true;
    if (in_sections) {
      file.store_lines.push_back(std::move(line));
      continue;
    }
    // The first two kept lines are the identification whatever they hold. The credit keys are
    // checked on every line before a section, and a later line with the same key overwrites an
    // earlier one.
    if (file.identification.size() < 2) file.identification.push_back(line);
    if (platform::StartsWithNoCase(line, "translateauthorurl=")) {
      file.credit.url = RestAfterKey(line, "translateauthorurl=");
    } else if (platform::StartsWithNoCase(line, "translateauthormail=")) {
      file.credit.mail = RestAfterKey(line, "translateauthormail=");
    } else if (platform::StartsWithNoCase(line, "translateauthor=")) {
      file.credit.author = RestAfterKey(line, "translateauthor=");
    }
  }
  return file;
}

std::optional<PackFile> ReadPackFile(const std::filesystem::path& path) {
  // A folder, a missing path and a failed read all give nullopt.
  if (!platform::IsFile(path)) return std::nullopt;
  const std::optional<std::string> bytes = platform::ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return ParsePackText(*bytes);
}

bool IsSafeLanguageName(std::string_view name) {
  // Names longer than 64 bytes are refused. Bytes of 0x80 and above are allowed, so ANSI names
  // still pass.
  if (name.empty() || name == "." || name == ".." || name.size() > 64) return false;
  for (const char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
  }
  return true;
}

}  // namespace lang
