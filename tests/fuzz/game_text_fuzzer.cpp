// The texts of the game's text files, from three data files of one input: a template's text lines,
// a language list and a block file. Every letter becomes a reference, every record line is one
// line, and putting a record into a file changes only the file's closing line.
#include <algorithm>

#include "tests/fuzz/fuzz_support.h"
#include "xmlengine/cyrillic_references.h"
#include "xmlengine/game_text_records.h"
#include "xmlengine/text_search.h"

namespace {

using Lines = std::vector<std::string>;

Lines LoadedLines(std::string_view text) {
  Lines lines;
  xmlengine::ForEachLoadedLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool IsLetter(unsigned char c) { return c >= 0xC0 || c == 0xA8 || c == 0xB8; }

bool OneLine(const std::string& line) { return line.find_first_of("\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::Parts(fuzz::AsText(data, size), 3);
  Lines fragment = LoadedLines(parts[0]);
  xmlengine::CyrillicToReferences(fragment);
  for (const std::string& line : fragment) {
    FUZZ_CHECK(std::none_of(line.begin(), line.end(),
                            [](char c) { return IsLetter(static_cast<unsigned char>(c)); }));
  }
  const Lines languages = xmlengine::LanguageList(parts[1]);
  const Lines block_file = LoadedLines(parts[2]);
  const xmlengine::OtherLanguageLines other = [&](std::string_view name) -> std::optional<Lines> {
    return xmlengine::TextBlock(block_file, name);
  };
  for (const auto mode : {xmlengine::TextMode::kName, xmlengine::TextMode::kArticle}) {
    Lines elements;
    xmlengine::BuildLanguageElements({mode, "\t\t\t", languages, other}, fragment, elements);
    const Lines record = xmlengine::TextRecord("<Tag>K</Tag>", "\t\t\t", elements);
    FUZZ_CHECK(std::all_of(record.begin(), record.end(), OneLine));
    FUZZ_CHECK(record.front() == "\t\t<TEXT>" && record.back() == "\t\t</TEXT>");

    xmlengine::Document document(parts[2]);
    const Lines before = document.Lines();
    if (xmlengine::AppendTextRecord(document, record)) {
      // The lines around the closing line stay; the record goes in whole.
      const Lines after = document.Lines();
      FUZZ_CHECK(after.size() >= before.size() + record.size());
      size_t at = before.size();
      while (at-- > 0 && !xmlengine::ContainsNoCase(before[at], "</Civ4GameText>")) {
      }
      FUZZ_CHECK(at < before.size());
      const auto kept = static_cast<ptrdiff_t>(at);
      const auto tail = static_cast<ptrdiff_t>(before.size() - at - 1);
      FUZZ_CHECK(std::equal(before.begin(), before.begin() + kept, after.begin()));
      FUZZ_CHECK(std::equal(before.end() - tail, before.end(), after.end() - tail));
    } else {
      FUZZ_CHECK(document.Lines() == before);
    }
  }
  return 0;
}
