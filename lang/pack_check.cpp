/*
 * CheckPack reads the language's own file and the shared ULanguage.txt from the pack folder. It
 * records identification problems and malformed lines, and keeps every section together with the
 * file it came from. It indexes each window's designed blocks, and the blocks the sibling English
 * pack covers, by a lower-cased window|control|kind key. Each pack block is then matched to its
 * window and control, its key is marked translated, and its placeholders are compared with the
 * designed ones. Designed blocks with Cyrillic text whose key was never marked become missing
 * entries. FormatReport and MissingAsPackText only render that report.
 */
#include "lang/pack_check.h"

#include <algorithm>
#include <map>

#include "platform/paths.h"
#include "platform/text.h"

namespace lang {
namespace {

namespace fs = std::filesystem;

// Joins with CR LF, as StoreText does, so the placeholders compared here are those of the text the
// store would give. An empty vector gives an empty string.
std::string Joined(const std::vector<std::string>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += values[i];
  }
  return text;
}

// Case is folded so keys match the case-blind lookups elsewhere, and the suffix keeps a control's
// text apart from its hint: Key("Main", "OkBtn", true) gives "main|okbtn|h".
std::string Key(std::string_view window, std::string_view control, bool hint) {
  return platform::AsciiLower(window) + "|" + platform::AsciiLower(control) + (hint ? "|h" : "|t");
}

// Matching the window's own name lets a block address the window itself as well as one of its
// controls.
bool NamesControl(const DesignedWindow& window, std::string_view name) {
  if (platform::EqualsNoCase(window.name, name)) return true;
  return std::any_of(
      window.controls.begin(), window.controls.end(),
      [&](const std::string& control) { return platform::EqualsNoCase(control, name); });
}

// Pack bytes are ANSI in code page 1251, while report lines are built as UTF-8, so pack text
// passes through here before it is quoted.
std::string U8(std::string_view ansi) { return platform::Cp1251ToUtf8(ansi); }

}  // namespace

// A byte of 0xC0 or above, or 0xA8 or 0xB8, counts. Empty or pure ASCII text gives false.
bool HasCyrillic(std::string_view ansi) {
  return std::any_of(ansi.begin(), ansi.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
  });
}

PackCheckReport CheckPack(const fs::path& pack_folder, const std::vector<DesignedWindow>& windows) {
  PackCheckReport report;
  // The folder name is the language: a folder named German is checked through German.txt.
  const std::string language = platform::PathToAnsi(pack_folder.filename());
  const std::string own_file = language + ".txt";
  std::vector<std::pair<std::string, Section>> sections;  // file, section
  // The own file is read first. Only its absence is a problem; a missing ULanguage.txt is skipped
  // silently.
  for (const std::string& file_name : {own_file, std::string("ULanguage.txt")}) {
    const fs::path file = pack_folder / platform::PathFromAnsi(file_name);
    const std::optional<PackFile> pack = ReadPackFile(file);
    if (!pack) {
      if (file_name == own_file) report.problems.push_back(file_name + ": missing");
      continue;
    }
    // identification holds the first two non-comment lines before any section. Fewer than two
    // lines, or a second line that differs from the signature, is reported, and the check goes on.
    if (file_name == own_file &&
        (pack->identification.size() < 2 || pack->identification[1] != kPackSignature)) {
      report.problems.push_back(file_name + ": the second line is not the signature \"" +
                                kPackSignature + "\"; the language is not offered");
    }
    for (const auto& bad : pack->malformed) {
      // Line numbers are 1-based and count comment lines too, so they match the file as an editor
      // shows it.
      report.malformed.push_back(file_name + ":" + std::to_string(bad.line) + ": " + U8(bad.text));
    }
    for (Section& section : ParseSections(pack->store_lines)) {
      // Each section keeps its file name so that later findings can say which file holds the
      // entry.
      sections.emplace_back(file_name, std::move(section));
    }
  }

  // emplace keeps the first block recorded for a key; a later duplicate in the recorded texts does
  // not replace it.
  std::map<std::string, Block> designed;  // by Key
  for (const DesignedWindow& window : windows) {
    for (const Section& section : ParseSections(window.recorded)) {
      for (const Block& block : section.blocks) {
        designed.emplace(Key(window.name, block.control, block.hint), block);
      }
    }
  }

  // What the English pack beside a pack of another language translates: the fallback.
  std::map<std::string, bool> in_english;
  const fs::path english = pack_folder.parent_path() / "English";
  // For an English pack, in_english stays empty, so none of its missing entries is flagged as
  // having a fallback.
  if (!platform::EqualsNoCase(language, "English")) {
    for (const char* file_name : {"English.txt", "ULanguage.txt"}) {
      const std::optional<PackFile> pack = ReadPackFile(english / file_name);
      if (!pack) continue;
      for (const Section& section : ParseSections(pack->store_lines)) {
        for (const Block& block : section.blocks) {
          in_english[Key(section.window, block.control, block.hint)] = true;
        }
      }
    }
  }

  std::map<std::string, bool> translated;
  // Windows are matched without case. A section naming no window is reported once, and its blocks
  // are not looked at.
  for (const auto& [file, section] : sections) {
    const auto window = std::find_if(windows.begin(), windows.end(), [&](const DesignedWindow& w) {
      return platform::EqualsNoCase(w.name, section.window);
    });
    if (window == windows.end()) {
      report.unknown.push_back(file + ": [|" + U8(section.window) + "|] names no window");
      continue;
    }
    for (const Block& block : section.blocks) {
      const std::string where =
          "[|" + window->name + "|] <|" + (block.hint ? "Hint-" : "") + U8(block.control) + "|>";
      // An unknown control is not marked translated, so a designed text with the same control name
      // can still be listed as missing.
      if (!NamesControl(*window, block.control)) {
        report.unknown.push_back(file + ": " + where + " names no control");
        continue;
      }
      // The key is marked before the placeholder test, so a block with wrong placeholders is
      // listed under placeholders only, never also as missing.
      translated[Key(window->name, block.control, block.hint)] = true;
      const auto found = designed.find(Key(window->name, block.control, block.hint));
      const std::string text = Joined(block.values);
      // With no designed block for the key, expected is empty, so any %s or %d in the pack text is
      // reported. Designed "Saved %d files" against pack "Saved files" gives "" against "%d".
      const std::string expected =
          found != designed.end() ? PlaceholdersOf(Joined(found->second.values)) : "";
      if (PlaceholdersOf(text) != expected) {
        report.placeholders.push_back(file + ": " + where + " has placeholders \"" +
                                      PlaceholdersOf(text) + "\", the designed text \"" + expected +
                                      "\"; the designed text is shown");
      }
    }
  }

  for (const DesignedWindow& window : windows) {
    for (const Section& section : ParseSections(window.recorded)) {
      for (const Block& block : section.blocks) {
        // A designed text without Cyrillic needs no entry. Entries follow the order of windows,
        // then the recorded order within each window.
        if (!HasCyrillic(Joined(block.values))) continue;  // nothing Russian to translate
        const std::string key = Key(window.name, block.control, block.hint);
        if (translated.count(key) == 0) {
          report.missing.push_back({window.name, block, in_english.count(key) > 0});
        }
      }
    }
  }
  return report;
}

std::string FormatReport(const PackCheckReport& report) {
  std::string text;
  // Each non-empty list gets its title and count followed by indented lines; an empty list prints
  // nothing.
  const auto list = [&text](const char* title, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    text += std::string(title) + " (" + std::to_string(lines.size()) + "):\n";
    for (const auto& line : lines) text += "  " + line + "\n";
  };
  list("pack", report.problems);
  list("malformed lines, skipped", report.malformed);
  list("entries that name no window or control", report.unknown);
  list("placeholders that differ from the designed text", report.placeholders);
  std::vector<std::string> missing;
  std::vector<std::string> fallback;
  // Only the first designed line of each entry is shown, converted to UTF-8; a block without
  // values shows an empty text.
  for (const MissingEntry& entry : report.missing) {
    (entry.english_fallback ? fallback : missing)
        .push_back("[|" + entry.window + "|] <|" + (entry.designed.hint ? "Hint-" : "") +
                   entry.designed.control + "|>  " +
                   U8(entry.designed.values.empty() ? "" : entry.designed.values.front()));
  }
  list("designed texts with no entry here, shown from the English pack", fallback);
  list("designed texts with no entry (shown in Russian)", missing);
  // The closing line appears only when all five lists are empty.
  if (report.Clean()) text += "the pack is complete\n";
  return text;
}

std::string MissingAsPackText(const PackCheckReport& report) {
  std::string text;
  std::string window;
  for (const MissingEntry& entry : report.missing) {
    // A header is written whenever the window changes. CheckPack adds each window's entries one
    // after another, so a window normally gets one header.
    if (entry.window != window) {
      window = entry.window;
      text += "[|" + window + "|]\r\n";
    }
    text +=
        "<|" + std::string(entry.designed.hint ? "Hint-" : "") + entry.designed.control + "|>\r\n";
    // The designed lines become comment lines, so the appended text changes nothing until a
    // translator fills in values. No conversion is done, so the text stays ANSI.
    for (const auto& line : entry.designed.values) text += "// " + line + "\r\n";
  }
  return text;
}

}  // namespace lang
