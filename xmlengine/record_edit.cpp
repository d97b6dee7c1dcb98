#include "xmlengine/record_edit.h"

#include "platform/text.h"

namespace xmlengine {
namespace {

std::string_view Trimmed(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

bool EqualsFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && platform::AsciiLower(a) == platform::AsciiLower(b);
}

// "<name>" with a plain name: the search for one whole element of that tag.
bool IsOpeningTag(std::string_view search) {
  if (search.size() < 3 || search.front() != '<' || search.back() != '>') return false;
  for (const char c : search.substr(1, search.size() - 2)) {
    if (c == '<' || c == '>' || c == '/' || c == ' ' || c == '\t' || c == '=') return false;
  }
  return true;
}

// The line is "<name>text</name>" with no markup in the text, or "<name/>".
bool IsWholeElement(std::string_view line, std::string_view opening) {
  const std::string_view name = opening.substr(1, opening.size() - 2);
  const std::string empty_element = "<" + std::string(name) + "/>";
  if (EqualsFolded(line, empty_element)) return true;
  const std::string closing = "</" + std::string(name) + ">";
  if (line.size() < opening.size() + closing.size()) return false;
  if (!EqualsFolded(line.substr(0, opening.size()), opening) ||
      !EqualsFolded(line.substr(line.size() - closing.size()), closing)) {
    return false;
  }
  const std::string_view text =
      line.substr(opening.size(), line.size() - opening.size() - closing.size());
  return text.find('<') == std::string_view::npos && text.find('>') == std::string_view::npos;
}

bool Finds(std::string_view line, std::string_view search, bool element) {
  const std::string_view trimmed = Trimmed(line);
  return element ? IsWholeElement(trimmed, search) : EqualsFolded(trimmed, search);
}

}  // namespace

size_t FindEditLine(const Document& document, std::string_view search, size_t from, size_t to,
                    bool last) {
  if (to > document.size()) to = document.size();
  const bool element = IsOpeningTag(search);
  size_t found = Document::npos;
  document.ForEach(from, to, [&](size_t n, std::string_view line) {
    if (!Finds(line, search, element)) return true;
    found = n;
    return last;  // the last one: keep going
  });
  return found;
}

LineEditResult ApplyLineEdit(Document& document, KeyIndex& index, const LineEdit& edit) {
  LineEditResult result;
  const Needle key(edit.record_key);
  const size_t entries = index.size();  // lines put in never add entries
  for (size_t entry = index.NextKeyLineContaining(document, key, 0); entry < entries;
       entry = index.NextKeyLineContaining(document, key, entry + 1)) {
    ++result.records;
    const LineSpan range = index.SearchRange(document, entry);
    const size_t line = FindEditLine(document, edit.search, range.begin, range.end);
    if (line != Document::npos && edit.replacement.empty() && !edit.keep_line) {
      document.Erase(line, 1);
      index.Shift(-1, static_cast<int64_t>(entry));
      ++result.changed;
    } else if (line != Document::npos) {
      const std::string text = edit.keep_line
                                   ? std::string(document.line(line)) + "\r\n" + edit.replacement
                                   : edit.replacement;
      index.ReplaceAndShift(document, line, 1, text, static_cast<int64_t>(entry));
      ++result.changed;
    }
    if (edit.first_record_only) break;
  }
  return result;
}

}  // namespace xmlengine
