/*
 * ParseSections turns pack lines into sections of blocks. TranslationStore accumulates lines and
 * sections through Append, parsing each call's lines on their own, and SectionsOf hands out copies
 * of the sections that match. LoadLanguageStore clears a store, then appends the recorded defaults
 * and each readable file named by StoreFiles, in that order, so later sections override earlier
 * ones. CurrentStore and RecordedDefaults are function-local statics shared across the process.
 */
#include "lang/translation_store.h"

#include "errors/guard.h"
#include "platform/text.h"

namespace lang {

std::vector<Section> ParseSections(const std::vector<std::string>& lines) {
  std::vector<Section> sections;
  // block points into sections.back().blocks and is reset or reassigned whenever either vector may
  // grow, so it never dangles.
  Block* block = nullptr;
  bool ignoring = false;
  for (const std::string& line : lines) {
    const PackLine kind = ClassifyLine(line);
    switch (kind.kind) {
      case LineKind::kComment:
      case LineKind::kMalformed:
        break;
      case LineKind::kSection:
        sections.push_back({kind.name, {}});
        block = nullptr;
        ignoring = false;
        break;
      case LineKind::kTextBlock:
      case LineKind::kHintBlock:
        // A block header before any section header has nowhere to go and is dropped.
        if (sections.empty()) break;
        sections.back().blocks.push_back({kind.kind == LineKind::kHintBlock, kind.name, {}});
        block = &sections.back().blocks.back();
        ignoring = false;
        break;
      case LineKind::kIgnoredBlock:
        // An ignored block adds nothing; its value lines are skipped until the next header.
        block = nullptr;
        ignoring = true;
        break;
      case LineKind::kValue:
        if (block && !ignoring) block->values.push_back(line);
        break;
    }
  }
  return sections;
}

void TranslationStore::Clear() {
  lines_.clear();
  sections_.clear();
}

void TranslationStore::Append(const std::vector<std::string>& lines) {
  // All lines are kept, but sections are parsed from this call's lines only.
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  // Each file starts its own sections: a block never runs on into the next file.
  std::vector<Section> added = ParseSections(lines);
  sections_.insert(sections_.end(), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
}

std::vector<Section> TranslationStore::SectionsOf(std::string_view window) const {
  std::vector<Section> found;
  for (const Section& section : sections_) {
    // The sections are copied, so the caller may keep them across later Clear or Append calls.
    if (platform::EqualsNoCase(section.window, window)) found.push_back(section);
  }
  return found;
}

std::vector<std::filesystem::path> StoreFiles(const std::filesystem::path& language_folder,
                                              std::string_view language) {
  std::vector<std::filesystem::path> files;
  // Russian, or an unsafe name, gives no files, so only the recorded defaults load. For German the
  // order is English/English.txt, German/German.txt, English/ULanguage.txt, German/ULanguage.txt;
  // English alone gives its own two files.
  if (platform::EqualsNoCase(language, kDesignedLanguage) || !IsSafeLanguageName(language)) {
    return files;
  }
  const std::string name(language);
  const bool english = platform::EqualsNoCase(language, "English");
  for (const char* stem : {"", "ULanguage"}) {
    if (!english) {
      files.push_back(language_folder / "English" /
                      (*stem ? std::string(stem) : std::string("English")));
      files.back() += ".txt";
    }
    files.push_back(language_folder / name / (*stem ? std::string(stem) : name));
    files.back() += ".txt";
  }
  return files;
}

TranslatorCredit LoadLanguageStore(TranslationStore& store,
                                   const std::vector<std::string>& recorded_defaults,
                                   const std::filesystem::path& language_folder,
                                   std::string_view language) {
  return errors::Guarded("ULP.023-01", [&] {
    store.Clear();
    store.Append(recorded_defaults);
    TranslatorCredit credit;
    // own is built as StoreFiles builds the language's own file, so the credit comes only from
    // <L>.txt. It stays empty when that file is missing or the name is unsafe.
    const std::filesystem::path own =
        IsSafeLanguageName(language)
            ? language_folder / std::string(language) / (std::string(language) + ".txt")
            : std::filesystem::path();
    for (const auto& file : StoreFiles(language_folder, language)) {
      // A file that cannot be read is skipped; the others still load.
      const std::optional<PackFile> pack = ReadPackFile(file);
      if (!pack) continue;
      if (file == own) credit = pack->credit;
      store.Append(pack->store_lines);
    }
    return credit;
  });
}

TranslationStore& CurrentStore() {
  // The store is created on first use and shared by every caller for the rest of the process.
  static TranslationStore store;
  return store;
}

std::vector<std::string>& RecordedDefaults() {
  static std::vector<std::string> defaults;
  return defaults;
}

std::string PlaceholdersOf(std::string_view text) {
  std::string found;
  // The loop stops before the last character, so a trailing lone "%" counts for nothing. "%%" is
  // skipped as a pair, and letters other than s and d are ignored. "%d of %s, 100%%" gives "%d%s".
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    const char next = text[i + 1];
    if (next == '%') {
      ++i;
    } else if (next == 's' || next == 'd') {
      found += '%';
      found += next;
      ++i;
    }
  }
  return found;
}

std::string ReplaceProgramName(std::string_view caption, std::string_view program_name) {
  constexpr std::string_view kMark = "[%pn]";
  std::string result;
  size_t from = 0;
  // Searching continues in the caption after each mark, so a program name that itself contains the
  // mark is not expanded again. "[%pn] - Setup" with "Tool" gives "Tool - Setup".
  for (size_t at = caption.find(kMark); at != std::string_view::npos;
       at = caption.find(kMark, from)) {
    result.append(caption.substr(from, at - from));
    result.append(program_name);
    from = at + kMark.size();
  }
  result.append(caption.substr(from));
  return result;
}

}  // namespace lang
