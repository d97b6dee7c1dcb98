// The interpreter of the patch directive language.
#include "xmlengine/patch_language.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "xmlengine/engine.h"
#include "xmlengine/text_search.h"

namespace xmlengine {
namespace {

// The markers. [IF_NO_TAG] and [DELETE_FULLY] count only as a whole line, with ASCII case ignored.
// [MULTIMODE] counts only as an exact, case-sensitive line. The [if exists], [if checked], [else]
// and [end] directives are found anywhere in a line, in any case. [BUILD_FORT] and [VALUE] are
// replaced inside body lines.
constexpr std::string_view kIfNoTag = "[IF_NO_TAG]";
constexpr std::string_view kDeleteFully = "[DELETE_FULLY]";
constexpr std::string_view kMultiMode = "[MULTIMODE]";
constexpr std::string_view kIfExists = "[if exists]";
constexpr std::string_view kIfChecked = "[if checked]";
constexpr std::string_view kElse = "[else]";
constexpr std::string_view kEnd = "[end]";
constexpr std::string_view kBuildFort = "[BUILD_FORT]";
constexpr std::string_view kValue = "[VALUE]";

// Only the first byte is tested, so a brace after a leading blank makes an ordinary line.
bool Opens(std::string_view line) { return !line.empty() && line.front() == '{'; }
bool Closes(std::string_view line) { return !line.empty() && line.front() == '}'; }
bool Has(std::string_view line, std::string_view marker) {
  return platform::FindNoCase(line, marker) != std::string_view::npos;
}
// Messages show patch text converted from code page 1251 to UTF-8 and put in double quotes.
std::string Quote(std::string_view text) {
  std::string quoted(1, '"');
  quoted += platform::Cp1251ToUtf8(text);
  quoted += '"';
  return quoted;
}

// A check box condition "[if checked]" names a component that is not a check box: the design stops
// the file there and the target is not saved.
class NotACheckBox : public std::runtime_error {
 public:
  explicit NotACheckBox(const std::string& what) : std::runtime_error(what) {}
};

// The conditional state: inside, result, then-part, outer, and the stacks of the
// enclosing conditionals. It lives for one patch file.
class Conditionals {
 public:
  bool inside() const { return inside_; }
  // The then-part is active when the result is true; after [else] the part is active when it is
  // false. Example: result false, then_part_ false after [else], outer true gives active. A false
  // outer_ silences both parts.
  bool Active() const { return outer_ && (!inside_ || result_ == then_part_); }

  // For a nested conditional, the enclosing state is saved first. outer_ then takes the enclosing
  // Active() before then_part_ is reset, so a conditional inside an inactive part stays inactive
  // whatever its own result. The caller must call SetResult right after Open, because result_
  // still holds the enclosing value.
  void Open(size_t line) {
    if (inside_) {
      stack_.push_back({result_, then_part_, outer_});
      outer_ = Active();
    }
    inside_ = true;
    then_part_ = true;
    open_.push_back({line, false});
  }
  void SetResult(bool result) { result_ = result; }
  // False when the conditional had its "[else]" already.
  bool Else() {
    then_part_ = false;
    if (open_.empty()) return true;
    const bool first = !open_.back().had_else;
    open_.back().had_else = true;
    return first;
  }
  // At the outermost level, result_ is left as it was; it no longer matters because inside_ is
  // false.
  void End() {
    if (!open_.empty()) open_.pop_back();
    if (!stack_.empty()) {
      const Frame frame = stack_.back();
      stack_.pop_back();
      result_ = frame.result;
      then_part_ = frame.then_part;
      outer_ = frame.outer;
    } else {
      inside_ = false;
      outer_ = true;
    }
  }
  // The lines of the conditionals still open, outermost first.
  std::vector<size_t> OpenLines() const {
    std::vector<size_t> lines;
    for (const auto& open : open_) lines.push_back(open.line);
    return lines;
  }

 private:
  struct Frame {
    bool result;
    bool then_part;
    bool outer;
  };
  struct OpenConditional {
    size_t line;
    bool had_else;
  };
  bool inside_ = false;
  bool result_ = false;
  bool then_part_ = true;
  bool outer_ = true;
  std::vector<Frame> stack_;
  std::vector<OpenConditional> open_;  // for the problem report only
};

// The lines of a patch file, cut as loaded text (ForEachLoadedLine) one at a time as the run reads
// them: a run reads each line once, in order, and a list of all of them would be as large again as
// a large patch.
class PatchLines {
 public:
  // Holds only a view, so the patch text must outlive the run. A line ends at "\r", at "\n", or at
  // "\r\n", which counts as one break.
  explicit PatchLines(std::string_view text) : text_(text) {}

  bool AtEnd() const { return offset_ >= text_.size(); }
  // The next line, and whether it is empty; AtEnd() must be false.
  bool NextIsEmpty() const { return text_[offset_] == '\r' || text_[offset_] == '\n'; }
  // Gives the next line without consuming it. Run uses it only to test the first line for a
  // byte-order mark.
  std::string_view Peek() const {
    return text_.substr(offset_, FindLineBreak(text_, offset_) - offset_);
  }
  // Takes the next line; `number()` is then its 1-based line number.
  std::string_view Take() {
    const size_t stop = FindLineBreak(text_, offset_);
    const std::string_view line = text_.substr(offset_, stop - offset_);
    // Past the last line, offset_ becomes size + 1, which AtEnd() also treats as the end.
    offset_ = stop + 1;
    if (stop < text_.size() && text_[stop] == '\r' && offset_ < text_.size() &&
        text_[offset_] == '\n') {
      ++offset_;
    }
    ++taken_;
    return line;
  }
  size_t number() const { return taken_; }

 private:
  std::string_view text_;
  size_t offset_ = 0;
  size_t taken_ = 0;
};

class PatchRun {
 public:
  // One PatchRun reads one patch text from start to end. The engine and the observer, which may be
  // null, must outlive it.
  PatchRun(Engine& engine, std::string_view text, PatchObserver* observer)
      : engine_(engine), observer_(observer), lines_(text) {}

  PatchSummary Run() {
    if (!lines_.AtEnd() && lines_.Peek().starts_with("\xEF\xBB\xBF")) {
      Warning(1,
              "the file begins with a UTF-8 byte-order mark, which becomes part of the first "
              "key; save patch files in the ANSI code page (1251) without it");
    }
    // Entries are read until ReadEntry reports the end, or until a dropped entry ends the file.
    while (ReadEntry()) {
    }
    for (size_t line : conditionals_.OpenLines()) {
      Error(line, "this conditional is not closed by \"[end]\" before the end of the file");
    }
    return summary_;
  }

 private:
  // One entry; false when the file is finished.
  bool ReadEntry() {
    while (!lines_.AtEnd() && lines_.NextIsEmpty()) lines_.Take();
    if (lines_.AtEnd()) return false;

    // An entry is a key line, then any number of [IF_NO_TAG] + alternative key pairs, then either
    // [DELETE_FULLY] or pattern lines, "{", body lines and "}".
    PatchEntryReport entry;
    const std::string_view key = lines_.Take();
    entry.line = lines_.number();
    // This view into the patch text stays valid for the whole run. Record reports it as the
    // entry's written key.
    key_line_ = key;
    CheckKeyLine(key, entry.line);
    std::string current_key(key);
    entry.key_used_line = entry.line;
    engine_.SetRecordKey(current_key, false);

    size_t line_number = 0;
    std::string_view line;
    if (!Next(line, line_number)) {
      Error(entry.line, "the file ends after the key line; the entry is dropped");
      return false;
    }
    // An alternative replaces the current key only while KeyLineContains rejects the current one.
    // Once a key is accepted, later alternatives are still checked but not used. Example: A is not
    // found and B is, so with alternatives B and C the key is B.
    while (platform::EqualsNoCase(line, kIfNoTag)) {
      ++entry.fallbacks;
      std::string_view alternative;
      size_t alternative_line = 0;
      if (!Next(alternative, alternative_line)) {
        Error(line_number, "the file ends after \"[IF_NO_TAG]\"; the entry is dropped");
        return false;
      }
      CheckKeyLine(alternative, alternative_line);
      if (!engine_.KeyLineContains(current_key)) {
        current_key.assign(alternative);
        entry.key_used_line = alternative_line;
        engine_.SetRecordKey(current_key, false);
      }
      if (!Next(line, line_number)) {
        Error(alternative_line, "the file ends after the alternative key; the entry is dropped");
        return false;
      }
    }
    WarnIfNearMarker(line, line_number);

    // No braces or body follow this marker. The marker itself goes to the engine as the pattern,
    // and Record counts its replacements as deleted records.
    if (platform::EqualsNoCase(line, kDeleteFully)) {
      entry.deletes = true;
      const ReplaceOutcome outcome =
          engine_.ReplaceInRecordsCounted(false, kDeleteFully, {}, {}, 0);
      Record(entry, std::move(current_key), outcome);
      return true;
    }

    // The pattern: this line and the following ones up to the opening line.
    const size_t pattern_line = line_number;
    // A brace here is still taken as the first pattern line, so the pattern loop below looks for
    // the next opening line.
    if (Opens(line)) {
      Error(line_number,
            "an opening line \"{\" where the pattern should begin: it is taken as the "
            "pattern, and the body runs to the next opening line");
    } else if (Closes(line)) {
      Error(line_number,
            "a closing line \"}\" where the pattern should begin: it is taken as the "
            "pattern");
    }
    // Pattern lines are joined with "\r\n" whatever breaks the file itself uses.
    std::string pattern(line);
    bool opened = false;
    while (Next(line, line_number)) {
      if (Opens(line)) {
        opened = true;
        break;
      }
      if (Closes(line)) {
        Error(line_number,
              "a closing line \"}\" inside the pattern (the opening line \"{\" is "
              "missing?): it is taken as a pattern line");
      }
      pattern += "\r\n";
      pattern.append(line);
    }
    // This is reached only when the file is exhausted, so returning false ends the run.
    if (!opened) {
      Error(pattern_line, "the file ends before the opening line \"{\" of the entry at line " +
                              std::to_string(entry.line) + "; the entry is dropped");
      return false;
    }
    // This only classifies the pattern and reports it; the engine still receives the full pattern,
    // including a [MULTIMODE] line.
    DescribePattern(entry, pattern, pattern_line);

    // The body.
    std::string replacement;
    bool closed = false;
    while (Next(line, line_number)) {
      if (Closes(line)) {
        closed = true;
        break;
      }
      BodyLine(line, line_number, replacement, entry);
    }
    // The replacement is still applied when the body is not closed.
    if (!closed) {
      Warning(entry.line,
              "the body of this entry is not closed by \"}\"; the end of the file "
              "closes it");
    }
    ApplyValueMode(replacement, entry.line);

    // Each body line is added with a leading "\r\n", so a non-empty replacement starts with a
    // break, and an empty body gives an empty replacement.
    const ReplaceOutcome outcome =
        engine_.ReplaceInRecordsCounted(false, pattern, replacement, {}, 0);
    Record(entry, std::move(current_key), outcome);
    // Without a closing line the loop ran to the end of the file, so this returns false exactly
    // when the body was not closed.
    return closed || !lines_.AtEnd();
  }

  bool Next(std::string_view& line, size_t& number) {
    if (lines_.AtEnd()) return false;
    line = lines_.Take();
    number = lines_.number();
    return true;
  }

  // Adds one body line to the replacement when the active part of the conditionals allows it. It
  // also counts the added lines in block_lines and acts on the directives the line holds.
  void BodyLine(std::string_view read, size_t number, std::string& replacement,
                PatchEntryReport& entry) {
    if (Opens(read)) {
      Warning(number, "a second opening line \"{\" inside the body is dropped");
      return;
    }
    std::string text(read);
    // Every marker begins with '[': a line without one is plain text.
    if (text.find('[') == std::string::npos) {
      // Plain lines in an inactive part are dropped.
      if (!conditionals_.Active()) return;
      replacement += "\r\n";
      replacement += text;
      ++entry.block_lines;
      return;
    }
    // The fort block is inserted before the directives are searched for, so directives in the
    // inserted text act too. Its "\r\n" breaks are counted as block lines further down.
    if (Has(text, kBuildFort)) text = ReplaceAll(text, kBuildFort, engine_.FortsBlock(), true).text;

    bool directive = false;
    // A line can open at most one conditional; when it holds both, [if exists] wins. Text before
    // the marker is dropped, and the condition is the rest of the line kept exactly, blanks
    // included.
    if (const size_t at = platform::FindNoCase(text, kIfExists); at != std::string::npos) {
      directive = true;
      const std::string condition = text.substr(at + kIfExists.size());
      conditionals_.Open(number);
      const bool result = engine_.KeyLineContains(condition);
      conditionals_.SetResult(result);
      if (condition.empty()) {
        Warning(number, "\"[if exists]\" without a condition text is always false");
      } else if (condition.front() == ' ' || condition.front() == '\t') {
        Warning(number, "the condition " + Quote(condition) +
                            " begins with a blank, which is searched for as well");
      }
      ReportCondition(number, false, condition, result);
    } else if (const size_t at = platform::FindNoCase(text, kIfChecked); at != std::string::npos) {
      directive = true;
      const std::string rest = text.substr(at + kIfChecked.size());
      conditionals_.Open(number);
      conditionals_.SetResult(CheckedCondition(rest, number));
    }
    // [else] and [end] act on any open conditional, including one opened earlier on this same
    // line.
    if (conditionals_.inside()) {
      if (Has(text, kElse)) {
        directive = true;
        if (!conditionals_.Else()) {
          Warning(number, "a second \"[else]\" in the same conditional changes nothing");
        }
      }
      if (Has(text, kEnd)) {
        directive = true;
        conditionals_.End();
      }
    } else if (!directive && (Has(text, kElse) || Has(text, kEnd))) {
      Warning(number, "\"[else]\" or \"[end]\" outside any conditional is copied as text");
    }
    // A directive line is never copied, even in an active part.
    if (directive || !conditionals_.Active()) return;
    replacement += "\r\n";
    replacement += text;
    ++entry.block_lines;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] == '\r' && text[i + 1] == '\n') ++entry.block_lines;
    }
  }

  // The text after [if checked] must be exactly "<|name|>". Example: "<|Box1|>" gives the name
  // Box1, and "<||>" passes with an empty name. Without a check box source every name counts as
  // absent, which gives false.
  bool CheckedCondition(const std::string& rest, size_t number) {
    const bool well_formed = rest.size() >= 4 && rest.starts_with("<|") && rest.ends_with("|>");
    if (!well_formed) {
      Error(number,
            "\"[if checked]\" must be followed by \"<|\", a component name and \"|>\" and "
            "nothing else; " +
                Quote(rest) + " is always false");
      ReportCondition(number, true, rest, false);
      return false;
    }
    const std::string name = rest.substr(2, rest.size() - 4);
    const CheckBoxSource* const boxes = engine_.check_boxes();
    const CheckBoxState state = boxes ? boxes->State(name) : CheckBoxState::kAbsent;
    // The error is counted and reported before the throw. Nothing in this run catches the
    // exception, so it leaves Run and RunPatch.
    if (state == CheckBoxState::kNotACheckBox) {
      Error(number, Quote(name) +
                        " is a component that is not a check box: the patch file "
                        "stops here and the target is not saved");
      throw NotACheckBox("[if checked] names " + platform::Cp1251ToUtf8(name) +
                         ", which is not a check box");
    }
    const bool result = state == CheckBoxState::kEnabledAndChecked;
    ReportCondition(number, true, name, result);
    return result;
  }

  // FindText is case-sensitive and returns a 1-based position, or 0 when nothing is found. An
  // upper-case "[VALUE]" must therefore appear at least once, and then ReplaceAll replaces every
  // spelling of it. Example: "[Value] [VALUE]" has both replaced; "[value]" alone stays as text
  // with a warning.
  void ApplyValueMode(std::string& replacement, size_t entry_line) {
    // The cheap '[' test skips the case-insensitive search on most bodies.
    const bool any_case = replacement.find('[') != std::string::npos && Has(replacement, kValue);
    if (!engine_.value_mode()) {
      if (any_case) {
        Warning(entry_line,
                "\"[VALUE]\" stays as text: value mode is off (only the patches of an "
                "EXACT value editor, or --value, switch it on)");
      }
      return;
    }
    if (FindText(replacement, kValue) > 0) {
      replacement =
          ReplaceAll(replacement, kValue, std::to_string(*engine_.value_mode()), true).text;
    } else if (any_case) {
      Warning(entry_line,
              "\"[VALUE]\" is replaced only when the body holds it in upper case at "
              "least once; here it stays as text");
    }
  }

  // One part gives single mode. Several parts give block mode when the first is exactly
  // "[MULTIMODE]", and context mode otherwise. Only the reported parts lose the marker. Each empty
  // part is warned about at the pattern's first line, numbered from 1 after the marker is removed.
  void DescribePattern(PatchEntryReport& entry, const std::string& pattern, size_t line) {
    std::vector<std::string_view> parts;
    // The parts are views into `pattern`, valid only during this call.
    ForEachLoadedLine(pattern, [&](std::string_view part) { parts.push_back(part); });
    entry.mode = PatternMode::kSingle;
    if (parts.size() > 1) {
      entry.mode = parts.front() == kMultiMode ? PatternMode::kBlock : PatternMode::kContext;
      if (entry.mode == PatternMode::kBlock) parts.erase(parts.begin());
    } else if (!parts.empty() && parts.front() == kMultiMode) {
      Warning(line,
              "\"[MULTIMODE]\" needs pattern lines after it; alone it is searched for as "
              "text");
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].empty()) {
        Warning(line, "pattern line " + std::to_string(i + 1) +
                          " is empty; an empty line matches nothing, so this entry can change "
                          "nothing");
      }
    }
    if (observer_) entry.pattern.assign(parts.begin(), parts.end());
  }

  // This only reports problems; the key is used as written either way. Only the first matching
  // case is reported, in this order.
  void CheckKeyLine(std::string_view key, size_t number) {
    if (Opens(key) || Closes(key)) {
      Error(number, "a key line cannot begin with a brace: " + Quote(key) +
                        " (an opening or closing line out of place?)");
    } else if (platform::EqualsNoCase(key, kIfNoTag) || platform::EqualsNoCase(key, kDeleteFully) ||
               key == kMultiMode) {
      Error(number, Quote(key) + " stands where a key line is expected");
    } else if (const std::string_view trimmed = platform::Trim(key);
               platform::EqualsNoCase(trimmed, kIfNoTag) ||
               platform::EqualsNoCase(trimmed, kDeleteFully)) {
      Warning(number, Quote(key) +
                          " stands where a key line is expected (blanks around a marker "
                          "make it an ordinary line)");
    } else if (platform::Trim(key).empty()) {
      Warning(number,
              "the key line holds only blanks; it selects every record whose key line "
              "holds them");
    } else if (Has(key, kIfExists) || Has(key, kIfChecked)) {
      Warning(number, "a directive in a key line: " + Quote(key));
    }
  }

  // Nothing is reported unless trimming removed some blanks, so the exact markers, which ReadEntry
  // handles first, never get here.
  void WarnIfNearMarker(std::string_view line, size_t number) {
    const std::string_view trimmed = platform::Trim(line);
    if (trimmed.size() == line.size()) return;
    if (platform::EqualsNoCase(trimmed, kIfNoTag) ||
        platform::EqualsNoCase(trimmed, kDeleteFully)) {
      Warning(number, Quote(line) + " is not the marker: blanks around it make it a pattern line");
    }
  }

  // The summary is counted whether or not an observer exists. An entry that selects no record is
  // not also counted as one without a match.
  void Record(PatchEntryReport& entry, std::string key_used, const ReplaceOutcome& outcome) {
    ++summary_.entries;
    summary_.records_selected += outcome.records_selected;
    if (entry.deletes) {
      summary_.records_deleted += outcome.replacements;
    } else {
      summary_.replacements += outcome.replacements;
    }
    if (outcome.records_selected == 0) {
      ++summary_.entries_selecting_nothing;
    } else if (outcome.replacements == 0) {
      ++summary_.entries_without_match;
    }
    if (!observer_) return;
    // key is the key line as written; key_used is the key or alternative that was finally applied.
    entry.key.assign(key_line_);
    entry.key_used = std::move(key_used);
    entry.records_selected = outcome.records_selected;
    entry.replacements = outcome.replacements;
    observer_->OnEntry(entry);
  }

  void ReportCondition(size_t line, bool checked, std::string_view condition, bool result) {
    if (!observer_) return;
    observer_->OnCondition({line, checked, std::string(condition), result});
  }

  // Errors and warnings are counted even when no observer receives them.
  void Problem(size_t line, PatchProblem::Severity severity, const std::string& message) {
    if (severity == PatchProblem::Severity::kError) {
      ++summary_.errors;
    } else {
      ++summary_.warnings;
    }
    if (observer_) observer_->OnProblem({line, severity, message});
  }
  void Error(size_t line, const std::string& message) {
    Problem(line, PatchProblem::Severity::kError, message);
  }
  void Warning(size_t line, const std::string& message) {
    Problem(line, PatchProblem::Severity::kWarning, message);
  }

  Engine& engine_;
  PatchObserver* observer_;
  PatchLines lines_;
  // This view into the patch text is reset by each entry.
  std::string_view key_line_;  // the key line of the entry being read
  Conditionals conditionals_;
  PatchSummary summary_;
};

}  // namespace

// Each call builds a new PatchRun, so conditional state and the summary start fresh for each patch
// text.
PatchSummary Engine::RunPatch(std::string_view patch_text, PatchObserver* observer) {
  // The working lists must be set before the first entry, not found missing halfway.
  Working();
  WorkingIndex();
  return PatchRun(*this, patch_text, observer).Run();
}

}  // namespace xmlengine
