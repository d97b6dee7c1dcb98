/*
 * Walks the document's serialized text once and keeps a stack of open element names to find the
 * first tag that breaks nesting, reporting it with its line number. Comments, CDATA sections,
 * processing instructions and declarations are skipped whole. KeepNesting runs that check after a
 * step has changed a game file. When the step broke a document that nested before it, KeepNesting
 * restores the earlier document, drops the file's index and logs the refused source.
 */
#include "generation/xml_nesting.h"

#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace generation {
namespace {

// The name of a start or end tag's text (without "<", "</" and ">").
std::string_view TagName(std::string_view tag) {
  // A name ends at whitespace, a slash or '>'; when none of these occurs, substr with npos keeps
  // the whole text as the name.
  const size_t end = tag.find_first_of(" \t\r\n/>");
  return tag.substr(0, end);
}

}  // namespace

std::optional<std::string> NestingProblem(const xmlengine::Document& document) {
  const std::string text = document.Text();
  std::vector<std::string_view> open;
  size_t roots = 0;
  size_t line = 1;
  size_t counted = 0;  // text[0, counted) has been counted into `line`
  // Lines are counted lazily: each call resumes at `counted`, so the text before a position is
  // scanned at most once across calls.
  const auto line_at = [&](size_t at) {
    for (; counted < at && counted < text.size(); ++counted) line += text[counted] == '\n';
    return std::to_string(line);
  };
  const auto past = [&](size_t from, std::string_view end) {
    // The search starts past the opener, so "<!-->" does not close on its own dashes: from "<!--"
    // the scan begins at the '>' and finds no "-->".
    const size_t found = text.find(end, from);
    return found == std::string::npos ? std::string::npos : found + end.size();
  };
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    const std::string_view rest = std::string_view(text).substr(at);
    size_t end = std::string::npos;
    if (rest.starts_with("<!--")) {
      end = past(at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      end = past(at + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      end = past(at + 2, "?>");
    } else if (rest.starts_with("<!")) {
      end = past(at + 2, ">");
    } else {
      // A tag ends at the first ">" outside quoted values.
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
      if (end != std::string::npos) {
        const bool closing = rest.size() > 1 && rest[1] == '/';
        // The slice after '<' or '</' up to the tag's end goes to TagName; for "<a/>" the slash
        // stops the name at "a".
        const std::string_view name = TagName(rest.substr(closing ? 2 : 1, end - at - 1));
        if (name.empty()) return "a tag without a name on line " + line_at(at);
        if (closing) {
          if (open.empty()) {
            return "</" + std::string(name) + "> on line " + line_at(at) + " closes nothing";
          }
          if (open.back() != name) {
            return "</" + std::string(name) + "> on line " + line_at(at) + " closes <" +
                   std::string(open.back()) + ">";
          }
          open.pop_back();
        } else {
          // Only start tags met while nothing is open count as roots, so the second top-level
          // element is the one reported.
          if (open.empty() && ++roots > 1) {
            return "a second root element <" + std::string(name) + "> on line " + line_at(at);
          }
          // end - 2 is the character before '>': a self-closing tag like "<br/>" opens nothing and
          // is not pushed.
          if (text[end - 2] != '/') open.push_back(name);
        }
      }
    }
    // This also reports a start or end tag whose '>' was never found outside quotes, since the
    // scan left end at npos.
    if (end == std::string::npos) return "a markup opened on line " + line_at(at) + " never ends";
    at = end;
  }
  if (!open.empty()) return "<" + std::string(open.back()) + "> is not closed";
  return std::nullopt;
}

bool KeepNesting(StageContext& c, OpenGameFile& file, const xmlengine::Document& before,
                 std::string_view source, std::string_view target) {
  const auto problem = NestingProblem(file.document());
  // The change stands when the result nests, and also when `before` already failed the check: a
  // document broken before the step is never rolled back for it.
  if (!problem || NestingProblem(before)) return true;
  file.document() = before;
  file.DropIndex();
  c.log.Problem(std::string(source) + " is left out: it would break " +
                platform::PathToAnsi(c.mod.ModRelative(target)) + " (" + *problem + ")");
  return false;
}

}  // namespace generation
