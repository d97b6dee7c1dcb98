// The line syntax of language pack files: comments, section headers "[|Window|]", block headers
// "<|Control|>" and "<|Hint-Control|>", value lines. Files are ANSI text in the code page of the
// language; nothing here converts them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

inline constexpr char kPackSignature[] = "< Lang.Pack for Vornak.TQ 1.0 >";
inline constexpr char kDesignedLanguage[] = "Russian";

enum class LineKind {
  kComment,       // "//" or two backslashes: dropped when a file is read
  kSection,       // "[|" name "|]"
  kTextBlock,     // "<|" name "|>"
  kHintBlock,     // "<|Hint-" name "|>"
  kIgnoredBlock,  // a text block of an "NTC" control: its lines are skipped
  kValue,         // every other line
  kMalformed,     // a header that does not close: skipped, reported by the pack check
};

struct PackLine {
  LineKind kind = LineKind::kValue;
  std::string name;  // window or control name of a header
};

bool IsCommentLine(std::string_view line);
PackLine ClassifyLine(std::string_view line);

// What the translator credits of a pack say (keys compared without case, value is the rest).
struct TranslatorCredit {
  std::string author;
  std::string url;
  std::string mail;
};

// A pack file as read: its identification (for the language's own file), the credit, the lines
// from its first section header on (comments and malformed lines removed), and the malformed
// lines by number (1-based) for the pack check.
struct PackFile {
  std::vector<std::string> identification;  // the first two non-comment lines before a section
  TranslatorCredit credit;
  std::vector<std::string> store_lines;
  struct Problem {
    int line = 0;
    std::string text;
  };
  std::vector<Problem> malformed;
};

PackFile ParsePackText(std::string_view bytes);
// nullopt when the file cannot be read.
std::optional<PackFile> ReadPackFile(const std::filesystem::path& path);

// A language name that can name a folder of Language/: not empty, no path separators, not "." or
// "..", no control characters. Settings files and command lines are outside input.
bool IsSafeLanguageName(std::string_view name);

}  // namespace lang
