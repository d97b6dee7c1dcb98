/*
 * Reads the four side files' lines once, at construction, and keeps them for every lookup. Each
 * lookup scans one file for the option's "ID=" line and reads the lines that follow it. Increment
 * instead reads ID_<id>/Increment.ini from the folder on every call.
 */
#include "exact/side_files.h"

#include <stdexcept>

#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/system_error.h"
#include "platform/text.h"

namespace exact {
namespace {

// Indexed by the File enum, so the names must stay in the enum's order.
constexpr std::string_view kNames[SideFiles::kFileCount] = {"Hints.ini", "Depend_groups.ini",
                                                            "Combobox_list.ini", "Alignment.ini"};

}  // namespace

SideFiles::SideFiles(const ComponentFolder& folder) : folder_(folder) {
  for (int file = 0; file < kFileCount; ++file) lines_[file] = folder_.Lines(kNames[file]);
}

std::optional<std::vector<std::string>::const_iterator> SideFiles::Entry(
    File file, std::string_view id) const {
  // Only the wanted text is upper-cased; the comparison below ignores ASCII case anyway, so
  // "id=abc" also matches.
  const std::string wanted = "ID=" + platform::AsciiUpper(id);
  const auto& lines = lines_[file];
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    // The first matching line wins. The result may equal end() when the ID line is the file's last
    // line, and callers must check for that.
    if (platform::EqualsNoCase(platform::Trim(*line), wanted)) return line + 1;
  }
  return std::nullopt;
}

SideFiles::HintTexts SideFiles::Hints(std::string_view id) const {
  const auto entry = Entry(kHints, id);
  if (!entry) return {};
  const auto end = lines_[kHints].end();
  // Two lines must follow the ID line; with only one, this throws instead of returning half a
  // hint.
  if (*entry == end || *entry + 1 == end) {
    throw std::runtime_error("Hints.ini: the entry of " + std::string(id) + " lacks its lines");
  }
  // The first line is the Russian text and the second the English, in the field order of
  // HintTexts.
  return {**entry, *(*entry + 1)};
}

bool SideFiles::Marked(File file, std::string_view id) const {
  const auto entry = Entry(file, id);
  return entry && *entry != lines_[file].end() && platform::Trim(**entry) == "1";
}

Alignment SideFiles::LabelAlignment(std::string_view id) const {
  const auto entry = Entry(kAlignment, id);
  // The value "1" means left and "3" means right; "2", any other text, a missing entry or a
  // missing value means centre.
  if (!entry || *entry == lines_[kAlignment].end()) return Alignment::kCentre;
  const std::string_view value = platform::Trim(**entry);
  if (value == "1") return Alignment::kLeft;
  if (value == "3") return Alignment::kRight;
  return Alignment::kCentre;
}

int SideFiles::Increment(std::string_view id) const {
  const auto lines = folder_.Lines("ID_" + std::string(id) + "/Increment.ini");
  if (lines.empty()) return 1;
  const auto step = platform::ParseInt64(lines.front());
  // Values outside 1..32767 fall back to 1, so "0" or "40000" both give 1, as does a first line
  // that is not a number.
  return step && *step >= 1 && *step <= 32767 ? static_cast<int>(*step) : 1;
}

}  // namespace exact
