#include "generation/xml_nesting.h"

#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace generation {
namespace {

// The name of a start or end tag's text (without "<", "</" and ">").
std::string_view TagName(std::string_view tag) {
  const size_t end = tag.find_first_of(" \t\r\n/>");
  return tag.substr(0, end);
}

}  // namespace

std::optional<std::string> NestingProblem(const xmlengine::Document& document) {
  std::string text;
  for (size_t n = 0; n < document.size(); ++n) {
    text.append(document.line(n));
    text.push_back('\n');
  }
  std::vector<std::string_view> open;
  const auto line_of = [&text](size_t at) {
    size_t line = 1;
    for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return std::to_string(line);
  };
  size_t at = text.find('<');
  while (at != std::string::npos) {
    const std::string_view rest = std::string_view(text).substr(at);
    size_t end = std::string::npos;
    if (rest.starts_with("<!--")) {
      end = text.find("-->", at + 4);
      if (end != std::string::npos) end += 2;
    } else if (rest.starts_with("<![CDATA[")) {
      end = text.find("]]>", at + 9);
      if (end != std::string::npos) end += 2;
    } else if (rest.starts_with("<?")) {
      end = text.find("?>", at + 2);
      if (end != std::string::npos) end += 1;
    } else {
      // A tag ends at the first ">" outside quotes.
      char quote = 0;
      for (size_t i = at + 1; i < text.size(); ++i) {
        if (quote) {
          if (text[i] == quote) quote = 0;
        } else if (text[i] == '"' || text[i] == '\'') {
          quote = text[i];
        } else if (text[i] == '>') {
          end = i;
          break;
        }
      }
      if (end != std::string::npos && !rest.starts_with("<!")) {
        const std::string_view tag(text.data() + at + 1, end - at - 1);
        if (tag.starts_with('/')) {
          const std::string_view name = TagName(tag.substr(1));
          if (open.empty())
            return "</" + std::string(name) + "> on line " + line_of(at) + " closes nothing";
          if (open.back() != name) {
            return "</" + std::string(name) + "> on line " + line_of(at) + " closes <" +
                   std::string(open.back()) + ">";
          }
          open.pop_back();
        } else if (!tag.ends_with('/')) {
          open.push_back(TagName(tag));
        }
      }
    }
    if (end == std::string::npos) return "a markup opened on line " + line_of(at) + " never ends";
    at = text.find('<', end + 1);
  }
  if (!open.empty()) return "<" + std::string(open.back()) + "> is not closed";
  return std::nullopt;
}

bool KeepNesting(StageContext& c, OpenGameFile& file, const xmlengine::Document& before,
                 std::string_view source, std::string_view target) {
  const auto problem = NestingProblem(file.document());
  if (!problem || NestingProblem(before)) return true;
  file.document() = before;
  file.DropIndex();
  c.log.Problem(std::string(source) + " is left out: it would break " +
                platform::PathToAnsi(c.mod.ModRelative(target)) + " (" + *problem + ")");
  return false;
}

}  // namespace generation
