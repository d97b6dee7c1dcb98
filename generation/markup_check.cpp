/*
 * Checks a document's markup by scanning its text once for '<'. Comments, CDATA, processing
 * instructions and declarations are skipped to their end markers, and each tag's '>' is found
 * outside quoted values. Opening tags are pushed on a stack of names, and each closing tag must
 * match the top. An opening or self-closing tag met with an empty stack counts as a root, and a
 * second root fails. The first problem found is returned with its line; an empty string means the
 * markup passed.
 */
#include "generation/markup_check.h"

#include <string_view>
#include <vector>

namespace generation {
namespace {

// A tag name runs until whitespace, '/' or '>', so "<br/>" gives "br" and "<a href='x'>" gives
// "a".
bool NameChar(char c) {
  return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '/' && c != '>';
}

}  // namespace

std::string MarkupProblem(const xmlengine::Document& document) {
  const std::string text = document.Text();
  std::vector<std::string_view> open;
  size_t roots = 0;
  size_t line = 1;
  size_t counted = 0;  // text[0, counted) has been counted into `line`
  // Counting only moves forward from where the last call stopped; each call sits in a return
  // statement, so it runs at most once.
  const auto line_at = [&](size_t at) {
    for (; counted < at && counted < text.size(); ++counted) line += text[counted] == '\n';
    return std::to_string(line);
  };
  const auto skip_past = [&](size_t from, std::string_view end) {
    const size_t found = text.find(end, from);
    return found == std::string::npos ? std::string::npos : found + end.size();
  };
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    const std::string_view rest = std::string_view(text).substr(at);
    size_t end = std::string::npos;
    if (rest.starts_with("<!--")) {
      end = skip_past(at, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      end = skip_past(at, "]]>");
    } else if (rest.starts_with("<?")) {
      end = skip_past(at, "?>");
    } else if (rest.starts_with("<!")) {
      end = skip_past(at, ">");
    } else {
      // A tag: find its end outside quoted values.
      char quote = 0;
      for (size_t i = at + 1; i < text.size(); ++i) {
        if (quote != 0) {
          if (text[i] == quote) quote = 0;
        } else if (text[i] == '"' || text[i] == '\'') {
          quote = text[i];
        } else if (text[i] == '>') {
          end = i + 1;
          break;
        }
      }
      if (end == std::string::npos) return "line " + line_at(at) + ": a tag is not closed";
      const bool closing = rest.size() > 1 && rest[1] == '/';
      const size_t name_start = at + (closing ? 2 : 1);
      size_t name_end = name_start;
      while (name_end < end && NameChar(text[name_end])) ++name_end;
      const std::string_view name =
          std::string_view(text).substr(name_start, name_end - name_start);
      if (name.empty()) return "line " + line_at(at) + ": a tag without a name";
      if (closing) {
        // For "<a><b></a>" the top is b, so this reports "</a> closes <b>".
        if (open.empty() || open.back() != name) {
          return "line " + line_at(at) + ": </" + std::string(name) + "> closes " +
                 (open.empty() ? std::string("nothing") : "<" + std::string(open.back()) + ">");
        }
        open.pop_back();
      } else if (text[end - 2] != '/') {
        if (open.empty() && ++roots > 1) {
          return "line " + line_at(at) + ": a second root element <" + std::string(name) + ">";
        }
        open.push_back(name);
      } else if (open.empty() && ++roots > 1) {
        return "line " + line_at(at) + ": a second root element <" + std::string(name) + ">";
      }
    }
    // Only the skipped kinds reach here without an end, because an unclosed tag has already
    // returned.
    if (end == std::string::npos) return "line " + line_at(at) + ": markup is not closed";
    at = end;
  }
  if (!open.empty()) return "<" + std::string(open.back()) + "> is not closed";
  return {};
}

}  // namespace generation
