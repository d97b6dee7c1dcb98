// The translation store: the recorded designed texts, then the English pack (the fallback), then
// the chosen language's pack, as one list of pack lines. Windows are translated by applying every
// section that names them, in store order, so later sections override only what they mention.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lang/pack_format.h"

namespace lang {

struct Block {
  bool hint = false;  // a hint block; else a text block
  std::string control;
  std::vector<std::string> values;
};

struct Section {
  std::string window;
  std::vector<Block> blocks;
};

// Splits store lines into sections; lines before the first header, value lines before the first
// block and the lines of ignored ("NTC") text blocks are dropped.
std::vector<Section> ParseSections(const std::vector<std::string>& lines);

class TranslationStore {
 public:
  void Clear();
  void Append(const std::vector<std::string>& lines);
  const std::vector<std::string>& lines() const { return lines_; }
  // Every section whose name equals `window` without ASCII case, in store order.
  std::vector<Section> SectionsOf(std::string_view window) const;

 private:
  std::vector<std::string> lines_;
  std::vector<Section> sections_;
};

// The pack files of a language, in the order the store takes them: for a language other than
// Russian, English.txt (unless the language is English) then <L>.txt, then English's ULanguage.txt
// then <L>'s. Missing files are left out by the reader.
std::vector<std::filesystem::path> StoreFiles(const std::filesystem::path& language_folder,
                                              std::string_view language);

// Rebuilds `store` from the recorded designed texts and the packs of `language` under
// `language_folder` (<program folder>/Language). Returns the chosen language's translator credit.
TranslatorCredit LoadLanguageStore(TranslationStore& store,
                                   const std::vector<std::string>& recorded_defaults,
                                   const std::filesystem::path& language_folder,
                                   std::string_view language);

// The process's store and recorded designed texts.
TranslationStore& CurrentStore();
std::vector<std::string>& RecordedDefaults();

// The placeholders of a message text in order ("%s", "%d"; "%%" is none): a pack text must have
// the same ones as the designed text, or the designed text stays.
std::string PlaceholdersOf(std::string_view text);

// "[%pn]" in a window caption becomes the program name; nothing else is substituted.
std::string ReplaceProgramName(std::string_view caption, std::string_view program_name);

}  // namespace lang
