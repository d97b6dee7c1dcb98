/*
 * Checks and reads a component's option script in two passes that split it the same way through
 * ScriptLines and KeywordOf. A keyword opens a block of three lines (ID, English caption, Russian
 * caption), or six for value editors (adding the minimum, maximum and default). ScriptProblem
 * enforces block order, unique IDs and number ranges, and returns the first problem it meets.
 * InterpretScript then builds the ScriptRows, taking group numbers, lists, hints, alignment and
 * steps from the side files. "{END_SCRIPT}" ends both passes early.
 */
#include "exact/option_script.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "exact/side_files.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace exact {
namespace {

struct Keyword {
  std::string_view text;
  std::optional<RowKind> kind;  // nullopt: "{END_SCRIPT}"
};

constexpr Keyword kKeywords[] = {
    {"{CHECKBOX_1}", RowKind::kCheckBox1},
    {"{CHECKBOX_2}", RowKind::kCheckBox2},
    {"{VALUE_EDITOR_1}", RowKind::kValueEditor1},
    {"{VALUE_EDITOR_2}", RowKind::kValueEditor2},
    {"{LABEL}", RowKind::kLabel},
    {"{RADIO_BUTTON}", RowKind::kRadioButton},
    {"{END_SCRIPT}", std::nullopt},
};

bool IsComment(std::string_view line) { return line.starts_with("//") || line.starts_with("\\\\"); }

// The script's lines that count: no comments, no blank lines.
std::vector<std::string> ScriptLines(std::string_view script) {
  std::vector<std::string> lines;
  for (auto& line : platform::SplitLines(script)) {
    if (IsComment(line) || platform::Trim(line).empty()) continue;
    lines.push_back(std::move(line));
  }
  return lines;
}

// The keyword of a line: nullopt for a block line; a line in braces that is no keyword is an
// error.
std::optional<Keyword> KeywordOf(std::string_view line) {
  // Keywords match trimmed and without case, so " {checkbox_1} " is one. "{CHECKBOX_3}" throws,
  // and the catch in each caller turns that into a problem.
  const std::string upper = platform::AsciiUpper(platform::Trim(line));
  for (const Keyword& keyword : kKeywords) {
    if (upper == keyword.text) return keyword;
  }
  if (upper.starts_with('{') && upper.ends_with('}')) {
    throw std::invalid_argument("unknown keyword " + upper);
  }
  return std::nullopt;
}

size_t LinesOf(RowKind kind) {
  return kind == RowKind::kValueEditor1 || kind == RowKind::kValueEditor2 ? 6 : 3;
}

// Whether a block of `kind` may follow an open block of `open` (none at the start).
bool MayFollow(RowKind kind, std::optional<RowKind> open) {
  switch (kind) {
    case RowKind::kCheckBox1:
    case RowKind::kLabel:
      return true;
    case RowKind::kCheckBox2:
    case RowKind::kRadioButton:
      return open && *open != RowKind::kLabel;
    case RowKind::kValueEditor1:
      return open == RowKind::kCheckBox1;
    case RowKind::kValueEditor2:
      return open == RowKind::kCheckBox2 || open == RowKind::kRadioButton;
  }
  return false;
}

std::optional<int> SmallInt(std::string_view text) {
  const auto value = platform::ParseInt64(text);
  // The range is that of a signed 16-bit number: "40000" and "x" give nullopt.
  if (!value || *value < -32768 || *value > 32767) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

bool IsSafeName(std::string_view name) {
  // A name must be non-empty, not "." or "..", and have no surrounding blanks, control characters,
  // "\", "/", ":" or "=". "ID_1" passes and "a=b" does not.
  if (name.empty() || name == "." || name == ".." || platform::Trim(name) != name) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == '/' || c == ':' || c == '=') {
      return false;
    }
  }
  return true;
}

std::string NormaliseCaption(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Every run of ampersands becomes exactly two: "A&B" becomes "A&&B", and "A&&&B" also becomes
    // "A&&B".
    if (caption[i] == '&') {
      out += "&&";
      while (i + 1 < caption.size() && caption[i + 1] == '&') ++i;
    } else {
      out += caption[i];
    }
  }
  return out;
}

std::optional<std::string> ScriptProblem(std::string_view script, const ComponentFolder& folder) {
  try {
    std::optional<RowKind> open;
    size_t count = 0;
    std::set<std::string> ids;
    int minimum = 0;
    // A block is closed only when the next keyword arrives; one with fewer lines than its kind
    // needs is a problem.
    const auto close = [&]() -> std::optional<std::string> {
      if (open && count < LinesOf(*open)) return "a block ends before its lines";
      return std::nullopt;
    };
    for (const std::string& line : ScriptLines(script)) {
      const std::optional<Keyword> keyword = KeywordOf(line);
      if (keyword) {
        if (auto problem = close()) return problem;
        if (!keyword->kind) return std::nullopt;  // "{END_SCRIPT}"
        if (!MayFollow(*keyword->kind, open)) {
          return "\"" + std::string(keyword->text) + "\" may not stand here";
        }
        open = keyword->kind;
        count = 0;
        continue;
      }
      if (!open) return "the script does not begin with \"{CHECKBOX_1}\" or \"{LABEL}\"";
      ++count;
      const std::string text(platform::Trim(line));
      if (count == 1) {
        if (!IsSafeName(text)) return "the ID \"" + text + "\" cannot name an option";
        // IDs are unique without case across all blocks, so "Speed" and "SPEED" clash.
        if (!ids.insert(platform::AsciiUpper(text)).second) {
          return "the ID \"" + text + "\" is used twice";
        }
        // Top-level IDs must be numbers because InterpretScript uses them as the group numbers of
        // the rows that follow.
        if (*open == RowKind::kCheckBox1 && !SmallInt(text)) {
          return "the top-level ID \"" + text + "\" is not a number";
        }
        if ((*open == RowKind::kValueEditor1 || *open == RowKind::kValueEditor2) &&
            folder.Folder("ID_" + text).empty()) {
          return "the value editor \"" + text + "\" has no folder ID_" + text;
        }
      }
      if (LinesOf(*open) == 6 && count >= 4 && count <= 6 && !SmallInt(text)) {
        return "\"" + text + "\" is not a number from -32768 to 32767";
      }
      if (LinesOf(*open) == 6 && count == 4) minimum = SmallInt(text).value_or(0);
      // A maximum below the minimum leaves no value to choose.
      if (LinesOf(*open) == 6 && count == 5 && SmallInt(text).value_or(0) < minimum) {
        return "the maximum " + text + " is below the minimum";
      }
    }
    return std::nullopt;
  } catch (const std::exception& error) {
    // Exceptions from KeywordOf or the helpers become the problem text.
    return error.what();
  }
}

InterpretedScript InterpretScript(std::string_view script, const ComponentFolder& folder) {
  InterpretedScript result;
  std::optional<SideFiles> side;
  try {
    // If the side files cannot be read, the result has no rows, only the problem.
    side.emplace(folder);
  } catch (const std::exception& error) {
    result.problem = error.what();
    return result;
  }
  ScriptRow row;
  size_t position = 0;
  bool in_block = false;
  bool listed = false;  // the last top-level check box has a list
  size_t holder = 0;    // its row
  int dependency_group = 0;
  int exclusive_group = 0;
  // Called when a block's last line arrives, so a trailing block that is cut short is never added.
  // A top-level check box sets the context for the rows after it: exclusive group = its ID,
  // dependency group = its ID if kDependGroups marks it (else 0), and listed if kComboboxList
  // marks it. With top-level "12" listed, the radio buttons that follow get group 12 and add their
  // captions as items of that row.
  const auto finish = [&] {
    if (row.kind == RowKind::kCheckBox1) {
      const int id = SmallInt(row.id).value_or(0);
      dependency_group = side->Marked(SideFiles::kDependGroups, row.id) ? id : 0;
      exclusive_group = id;
      listed = side->Marked(SideFiles::kComboboxList, row.id);
      row.listed = listed;
      row.exclusive_group = id;
      // push_back follows at the end of finish, so the row's index will be the current size.
      if (listed) holder = result.rows.size();
    } else if (row.kind == RowKind::kCheckBox2) {
      row.dependency_group = dependency_group;
    } else if (row.kind == RowKind::kRadioButton) {
      row.exclusive_group = exclusive_group;
      if (listed) {
        row.list_item = true;
        result.rows[holder].items_english.push_back(row.english);
        result.rows[holder].items_russian.push_back(row.russian);
      }
    } else if (row.kind == RowKind::kLabel) {
      row.alignment = side->LabelAlignment(row.id);
    }
    if (row.IsValueEditor()) {
      row.step = side->Increment(row.id);
      // The default is clamped only when the range is valid: minimum 1, maximum 10, default 15
      // gives 10.
      if (row.minimum <= row.maximum) {
        row.default_value = std::clamp(row.default_value, row.minimum, row.maximum);
      }
    }
    result.rows.push_back(row);
  };
  try {
    for (const std::string& line : ScriptLines(script)) {
      const std::optional<Keyword> keyword = KeywordOf(line);
      if (keyword) {
        // "{END_SCRIPT}" stops reading, and the lines after it are ignored.
        if (!keyword->kind) break;
        row = ScriptRow{};
        row.kind = *keyword->kind;
        position = 0;
        in_block = true;
        continue;
      }
      // Lines before the first keyword are skipped; ScriptProblem has already refused such
      // scripts.
      if (!in_block) continue;
      ++position;
      switch (position) {
        case 1: {
          row.id = std::string(platform::Trim(line));
          const auto hints = side->Hints(row.id);
          row.hint_russian = hints.russian;
          row.hint_english = hints.english;
          break;
        }
        case 2:
          row.english = NormaliseCaption(line);
          break;
        case 3:
          row.russian = NormaliseCaption(line);
          if (!row.IsValueEditor()) finish();
          break;
        case 4:
        case 5:
        case 6:
          // Past their third line, blocks other than value editors ignore further lines.
          if (!row.IsValueEditor()) break;
          {
            const auto value = SmallInt(line);
            // The throw lands in the catch below; rows finished before it stay in the result.
            if (!value) throw std::invalid_argument("\"" + line + "\" is not a number");
            (position == 4   ? row.minimum
             : position == 5 ? row.maximum
                             : row.default_value) = *value;
          }
          if (position == 6) finish();
          break;
        default:
          break;
      }
    }
  } catch (const std::exception& error) {
    result.problem = error.what();
  }
  return result;
}

}  // namespace exact
