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

// The search of a LineEdit, prepared once for the lines it is tried on: a plain text is compared
// with the whole trimmed line, "<name>" finds a whole element of that tag. Nothing is allocated
// per line.
class EditLineMatcher {
 public:
  explicit EditLineMatcher(std::string_view search) : search_(search) {
    if (!IsOpeningTag(search)) return;
    element_ = true;
    const std::string_view name = search.substr(1, search.size() - 2);
    empty_element_ = "<" + std::string(name) + "/>";
    closing_ = "</" + std::string(name) + ">";
  }

  bool operator()(std::string_view line) const {
    const std::string_view trimmed = Trimmed(line);
    return element_ ? IsWholeElement(trimmed) : platform::EqualsNoCase(trimmed, search_);
  }

 private:
  // "<name>" with a plain name: the search for one whole element of that tag.
  static bool IsOpeningTag(std::string_view search) {
    if (search.size() < 3 || search.front() != '<' || search.back() != '>') return false;
    for (const char c : search.substr(1, search.size() - 2)) {
      if (c == '<' || c == '>' || c == '/' || c == ' ' || c == '\t' || c == '=') return false;
    }
    return true;
  }

  // The line is "<name>text</name>" with no markup in the text, or "<name/>".
  bool IsWholeElement(std::string_view line) const {
    if (platform::EqualsNoCase(line, empty_element_)) return true;
    const std::string_view opening = search_;
    if (line.size() < opening.size() + closing_.size()) return false;
    if (!platform::EqualsNoCase(line.substr(0, opening.size()), opening) ||
        !platform::EqualsNoCase(line.substr(line.size() - closing_.size()), closing_)) {
      return false;
    }
    const std::string_view text =
        line.substr(opening.size(), line.size() - opening.size() - closing_.size());
    return text.find('<') == std::string_view::npos && text.find('>') == std::string_view::npos;
  }

  std::string_view search_;
  bool element_ = false;
  std::string empty_element_;
  std::string closing_;
};

}  // namespace

size_t FindEditLine(const Document& document, std::string_view search, size_t from, size_t to,
                    bool last) {
  if (to > document.size()) to = document.size();
  const EditLineMatcher matches(search);
  if (last) {
    // The last one is the first one seen from the end.
    for (size_t n = to; n-- > from;) {
      if (matches(document.line(n))) return n;
    }
    return Document::npos;
  }
  size_t found = Document::npos;
  document.ForEach(from, to, [&](size_t n, std::string_view line) {
    if (!matches(line)) return true;
    found = n;
    return false;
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
