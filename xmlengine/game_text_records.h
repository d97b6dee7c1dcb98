// The records of the game's text files: one <TEXT> record per text key, holding one element per
// language of the game in the order of a language list. A language the text has no element for
// gets the English text, so the game never shows a bare key.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xmlengine/document.h"

namespace xmlengine {

enum class TextMode {
  kName = 0,     // names and short texts: <Text> elements that may carry gender and plural
  kArticle = 1,  // encyclopedia articles: one line per language
};

// The lines of one more language (named without angle brackets, "French") for a text that has no
// element of it; nullopt when there is no such file, or it holds nothing for the text (the
// language then gets the English text).
using OtherLanguageLines =
    std::function<std::optional<std::vector<std::string>>(std::string_view name)>;

struct LanguageElementsArgs {
  TextMode mode = TextMode::kName;
  std::string_view indentation;            // of a record's child lines, "\t\t\t"
  std::span<const std::string> languages;  // "<English>", "<French>", ... in record order
  OtherLanguageLines other_language;       // may be empty
};

// Appends to `record` the language elements of one text made from `fragment` (the text's element
// lines, Cyrillic letters already as references).
void BuildLanguageElements(const LanguageElementsArgs& args, std::span<const std::string> fragment,
                           std::vector<std::string>& record);

// The whole record: "\t\t<TEXT>", the indented tag line, the elements without their blank lines,
// "\t\t</TEXT>".
std::vector<std::string> TextRecord(std::string_view tag_line, std::string_view indentation,
                                    std::span<const std::string> elements);

// Puts the record's lines in front of the last "</Civ4GameText>" of the document: records are
// appended at the end of the file. Whatever the line holds in front of the closing tag stays on a
// line of its own. False (nothing changed) when the document has no such line.
bool AppendTextRecord(Document& document, std::span<const std::string> record);

// The block of a text key in a block file's lines: the lines after the one that names the key (a
// "<Tag>" element of exactly that key, else the first line that contains it) up to the next line
// that holds "<tag>". nullopt when no line names the key.
std::optional<std::vector<std::string>> TextBlock(std::span<const std::string> lines,
                                                  std::string_view key);

// Some line holds "<none_create>": the text exists in the game already and gets no record.
bool HoldsNoneCreate(std::span<const std::string> lines);

// A language list: one element per line ("<English>"); blank lines are skipped, and a bare name
// is taken as its element.
std::vector<std::string> LanguageList(std::string_view text);

}  // namespace xmlengine
