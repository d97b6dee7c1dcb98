/*
 * Builds the <TEXT> records of a game text file and places them in the document.
 * BuildLanguageElements turns a text's element lines into one element per listed language: English
 * and Russian come from the fragment, other missing languages come from the optional callback, and
 * anything still missing gets the English text. TextRecord wraps those elements in the record's
 * opening, tag and closing lines and drops blank lines. AppendTextRecord splices the record in
 * front of the last closing root tag. TextBlock, HoldsNoneCreate and LanguageList read the inputs:
 * a key's block of lines, the marker that suppresses a record, and the language order.
 */
#include "xmlengine/game_text_records.h"

#include <utility>

#include "xmlengine/text_search.h"

namespace xmlengine {
namespace {

// Line break written between the lines of a joined text, in the name fallback and in
// AppendTextRecord.
constexpr std::string_view kBreak = "\r\n";

std::string WithoutTabs(std::string_view line) {
  std::string out;
  for (const char c : line) {
    if (c != '\t') out += c;
  }
  return out;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The lines from the first one that holds `open` to the first one from there that holds `close`
// (to the end when none does); empty when no line holds `open`.
std::span<const std::string> ElementLines(std::span<const std::string> lines, std::string_view open,
                                          std::string_view close) {
  for (size_t first = 0; first < lines.size(); ++first) {
    if (!ContainsNoCase(lines[first], open)) continue;
    size_t last = first;
    while (last + 1 < lines.size() && !ContainsNoCase(lines[last], close)) ++last;
    return lines.subspan(first, last - first + 1);
  }
  return {};
}

// Appends text that may hold line breaks as lines.
void AppendLines(std::vector<std::string>& record, std::string_view text) {
  ForEachReplacementLine(text, [&](std::string_view line) { record.emplace_back(line); });
}

// "<French>" closes as "</French>".
std::string ClosingForm(std::string_view language) {
  std::string closing(language);
  if (const size_t open = closing.find('<'); open != std::string::npos) closing[open] = '/';
  return "<" + closing;
}

// Drops every angle bracket, so "<French>" becomes the "French" that the callback is given.
std::string BareName(std::string_view language) {
  std::string name;
  for (const char c : language) {
    if (c != '<' && c != '>') name += c;
  }
  return name;
}

}  // namespace

void BuildLanguageElements(const LanguageElementsArgs& args, std::span<const std::string> fragment,
                           std::vector<std::string>& record) {
  const bool name = args.mode == TextMode::kName;
  // Starts each inner line of a name's multi-line fallback; with "\t\t\t" it is "\r\n\t\t\t".
  const std::string line_break_indentation = std::string(kBreak) + std::string(args.indentation);

  // The English element E, each line without tabs and joined; its text T, the fallback of every
  // language the text has no element of.
  std::string english;
  for (const std::string& line : ElementLines(fragment, "<english>", "</english>")) {
    english += WithoutTabs(line);
  }
  // Example: "<English>Hello</English>" gives T = "Hello", and a name wraps it as
  // "<Text>Hello</Text>".
  std::string text = ReplaceAll(english, "<English>", "", true).text;
  text = ReplaceAll(text, "</English>", "", true).text;
  if (name) text = "<Text>" + text + "</Text>";

  // The Russian element R as its lines; a name's fallback texts carry its gender and plural.
  const std::span<const std::string> russian = ElementLines(fragment, "<russian>", "</russian>");
  if (name) {
    for (const auto& [open, close] :
         {std::pair{"<gender>", "</gender>"}, std::pair{"<plural>", "</plural>"}}) {
      for (const std::string& line : ElementLines(russian, open, close)) {
        text += line_break_indentation + "\t" + WithoutTabs(line);
      }
    }
  }

  // A language counts as present when any fragment line contains its element, case ignored. The
  // callback is asked only about absent languages, and the lines it returns are appended
  // unchanged.
  for (const std::string& language : args.languages) {
    bool present = false;
    for (const std::string& line : fragment) {
      if (ContainsNoCase(line, language)) {
        present = true;
        break;
      }
    }
    if (!present && args.other_language) {
      if (auto lines = args.other_language(BareName(language))) {
        for (std::string& line : *lines) record.push_back(std::move(line));
        present = true;
      }
    }
    if (present) {
      // The text's own elements of other languages are not copied: only English and Russian.
      if (ContainsNoCase(language, "<russian>")) {
        if (name) {
          // A name keeps R line by line; an article joins R's lines into one line with no
          // separator.
          record.insert(record.end(), russian.begin(), russian.end());
        } else {
          std::string joined;
          for (const std::string& line : russian) joined += line;
          record.push_back(std::move(joined));
        }
      }
      if (ContainsNoCase(language, "<english>")) {
        // English is written as the joined, tab-free E behind the indentation, not as the
        // fragment's own lines.
        record.push_back(std::string(args.indentation) + english);
      }
    } else if (name) {
      // Produces three lines, split at the breaks: the opening tag, then T with any gender and
      // plural lines one tab deeper, then the closing tag.
      AppendLines(record, std::string(args.indentation) + language + line_break_indentation + "\t" +
                              text + line_break_indentation + ClosingForm(language));
    } else {
      // Example: with "\t\t\t", "<French>" and T = "Hello", this gives
      // "\t\t\t<French>Hello</French>".
      record.push_back(std::string(args.indentation) + language + text + ClosingForm(language));
    }
  }
}

std::vector<std::string> TextRecord(std::string_view tag_line, std::string_view indentation,
                                    std::span<const std::string> elements) {
  std::vector<std::string> record = {"\t\t<TEXT>",
                                     std::string(indentation) + std::string(tag_line)};
  for (const std::string& line : elements) {
    if (!IsBlank(line)) record.push_back(line);
  }
  record.emplace_back("\t\t</TEXT>");
  return record;
}

bool AppendTextRecord(Document& document, std::span<const std::string> record) {
  static const Needle kClosing("</Civ4GameText>");
  const size_t at = document.FindLast(kClosing);
  if (at == Document::npos) return false;
  const std::string_view line = document.line(at);
  const size_t position = kClosing.Find(line);
  std::string text;
  // Text before the tag is kept and ended with a break, so the tag starts its own line after the
  // record. A tag at column 0 gets no empty line in front of it.
  if (position > 0) {
    text.append(line.substr(0, position));
    text.append(kBreak);
  }
  for (const std::string& record_line : record) {
    text.append(record_line);
    text.append(kBreak);
  }
  text.append(line.substr(position));
  document.Replace(at, 1, text);
  return true;
}

std::optional<std::vector<std::string>> TextBlock(std::span<const std::string> lines,
                                                  std::string_view key) {
  if (key.empty()) return std::nullopt;
  const std::string element = "<Tag>" + std::string(key) + "</Tag>";
  size_t at = lines.size();
  // The loop conditions stop at the first hit. The loose second pass runs only when no exact <Tag>
  // element exists, so a key that is also part of a longer key still finds its own element.
  for (size_t n = 0; n < lines.size() && at == lines.size(); ++n) {
    if (ContainsNoCase(lines[n], element)) at = n;
  }
  for (size_t n = 0; n < lines.size() && at == lines.size(); ++n) {
    if (ContainsNoCase(lines[n], key)) at = n;
  }
  if (at == lines.size()) return std::nullopt;
  std::vector<std::string> block;
  // A block can be empty when the next line holds a tag; that empty vector is distinct from
  // nullopt.
  for (size_t n = at + 1; n < lines.size() && !ContainsNoCase(lines[n], "<tag>"); ++n) {
    block.push_back(lines[n]);
  }
  return block;
}

bool HoldsNoneCreate(std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    if (ContainsNoCase(line, "<none_create>")) return true;
  }
  return false;
}

std::vector<std::string> LanguageList(std::string_view text) {
  std::vector<std::string> languages;
  ForEachLoadedLine(text, [&](std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return;
    // Trims both ends: "  French\t" becomes "<French>", while "<French>" is kept as written.
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    languages.push_back(line.starts_with('<') ? std::string(line) : "<" + std::string(line) + ">");
  });
  return languages;
}

}  // namespace xmlengine
