// The pack check: compares a language pack folder with the designed texts of every window and
// lists what a pack author has to fix: malformed lines, entries that name no window or control,
// texts whose placeholders differ from the designed ones, and designed Russian texts the pack
// leaves untranslated.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lang/translation_store.h"

namespace lang {

// A window or frame as it is designed: its name, the names of the controls it owns, and its
// designed texts as recorded in pack format.
struct DesignedWindow {
  std::string name;
  std::vector<std::string> controls;
  std::vector<std::string> recorded;
};

struct MissingEntry {
  std::string window;
  Block designed;  // the designed block the pack lacks
  // The English pack beside it has the entry: the window shows English there, not Russian.
  bool english_fallback = false;
};

struct PackCheckReport {
  std::vector<std::string> problems;  // the pack's identification
  std::vector<std::string> malformed;
  std::vector<std::string> unknown;
  std::vector<std::string> placeholders;
  std::vector<MissingEntry> missing;
  bool Clean() const {
    return problems.empty() && malformed.empty() && unknown.empty() && placeholders.empty() &&
           missing.empty();
  }
};

// True when the ANSI text holds a Cyrillic letter (it still reads Russian).
bool HasCyrillic(std::string_view ansi);

// Checks the pack in `pack_folder` (<L>.txt and ULanguage.txt of the language named by the
// folder) against the designed windows.
PackCheckReport CheckPack(const std::filesystem::path& pack_folder,
                          const std::vector<DesignedWindow>& windows);

// The report as text, one finding a line (UTF-8).
std::string FormatReport(const PackCheckReport& report);
// The missing entries as pack lines, window by window, each block with its designed text as
// comment lines, ready to be translated and appended to the pack (ANSI).
std::string MissingAsPackText(const PackCheckReport& report);

}  // namespace lang
