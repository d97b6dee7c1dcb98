/*
 * Reads the new units the run adds from their templates. ReadNewUnits walks every row of the air,
 * sea and land grids and keeps each row whose grid value is chosen. For each one it reads the
 * row's template from the mod's data folder, cuts out its unit-file section and its class-file
 * section by their anchor lines, and takes the unit's class from the unit section. A unit whose
 * template cannot be read or names no class is dropped. The folded helpers match ASCII text
 * without regard to case for these template lines.
 */
#include "generation/new_units.h"

#include <exception>

#include "catalogue/unit_catalogue.h"
#include "platform/text.h"
#include "xmlengine/anchors.h"
#include "xmlengine/data_path.h"
#include "xmlengine/document_file.h"
#include "xmlengine/text_search.h"

namespace generation {
namespace {

// The lines strictly between the begin and end anchor lines of `kind`. The anchor lines
// themselves, empty lines and anything outside a pair are dropped. Several pairs are joined in
// file order, and a begin with no end copies to the end of the text.
std::vector<std::string> Section(std::string_view text, xmlengine::AnchorKind kind) {
  std::vector<std::string> lines;
  bool copying = false;
  xmlengine::ForEachLoadedLine(text, [&](std::string_view line) {
    if (line == xmlengine::BeginAnchor(kind)) {
      copying = true;
    } else if (line == xmlengine::EndAnchor(kind)) {
      copying = false;
    } else if (copying && !line.empty()) {
      lines.emplace_back(line);
    }
  });
  return lines;
}

// The class the template gives the unit: its last "<Class>|<Class>X</Class>" edit.
std::string UnitClass(const std::vector<std::string>& lines) {
  // The last matching line wins, and the result stays "" when no line matches.
  std::string found;
  for (const std::string& line : lines) {
    if (!ContainsFolded(line, "|<Class>")) continue;
    // For example, "\t<Class>|<Class>UNITCLASS_X</Class>" loses its blanks, then the
    // "<Class>|<Class>" prefix, then the closing tag, which leaves "UNITCLASS_X".
    found =
        ReplaceFolded(ReplaceFolded(WithoutBlanks(line), "<Class>|<Class>", ""), "</Class>", "");
  }
  return found;
}

}  // namespace

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\t' && c != ' ') out += c;
  }
  return out;
}

bool ContainsFolded(std::string_view text, std::string_view pattern) {
  // An empty pattern gives false, although std::string::find would find it at 0.
  return !pattern.empty() &&
         platform::AsciiLower(text).find(platform::AsciiLower(pattern)) != std::string::npos;
}

std::string ReplaceFolded(std::string text, std::string_view find, std::string_view replacement) {
  // An empty `find` would never advance the search, so the text is returned unchanged.
  if (find.empty()) return text;
  const std::string needle = platform::AsciiLower(find);
  size_t at = 0;
  // The lowered copy is remade on each pass because every replacement shifts the text. ASCII
  // lowering keeps one byte per byte, so an index in the copy addresses the same place in `text`.
  while ((at = platform::AsciiLower(text).find(needle, at)) != std::string::npos) {
    text.replace(at, find.size(), replacement);
    // Skipping past the replacement keeps a replacement that contains `find` from being matched
    // again.
    at += replacement.size();
  }
  return text;
}

std::optional<TagValue> SplitEdit(std::string_view line) {
  const size_t bar = line.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  // Only the first '|' splits the line. "<Class>|<Class>X</Class>" gives the tag "<Class>" and the
  // value "<Class>X</Class>", and a later '|' stays in the value.
  return TagValue{std::string(line.substr(0, bar)), std::string(line.substr(bar + 1))};
}

std::vector<NewUnit> ReadNewUnits(StageContext& c, bool report) {
  std::vector<NewUnit> units;
  for (int kind = catalogue::kAirUnits; kind <= catalogue::kLandUnits; ++kind) {
    const std::string_view grid = catalogue::EditorName(kind);
    for (int row = 1; row <= catalogue::RowCount(kind); ++row) {
      NewUnit unit{kind, row, catalogue::UnitIdentifier(kind, row), {}, {}, {}};
      const auto value = c.options().GridValue(grid, unit.identifier);
      // A row with no grid value or an unchosen one is skipped without a report.
      if (!value || !catalogue::IsRowChosen(*value)) continue;
      const std::string relative = "New\\" + unit.identifier + "\\ForAll.XML";
      std::string text;
      try {
        text = xmlengine::ReadWholeFile(xmlengine::Resolve({c.mod.data_folder(), relative}));
      } catch (const std::exception& error) {
        if (report)
          c.log.Problem("the new unit " + unit.identifier + " is left out: its template " +
                        relative + " cannot be read (" + error.what() + ")");
        continue;
      }
      unit.unit_lines = Section(text, xmlengine::AnchorKind::kUnitInfos);
      unit.class_lines = Section(text, xmlengine::AnchorKind::kUnitClassInfos);
      unit.unit_class = UnitClass(unit.unit_lines);
      if (unit.unit_class.empty()) {
        if (report)
          c.log.Problem("the new unit " + unit.identifier + " is left out: its template " +
                        relative + " names no class");
        continue;
      }
      units.push_back(std::move(unit));
    }
  }
  return units;
}

AddedUnits ClassesOf(const std::vector<NewUnit>& units) {
  AddedUnits added;
  // A repeated identifier keeps the class of the later unit.
  for (const NewUnit& unit : units) added[unit.identifier] = unit.unit_class;
  return added;
}

}  // namespace generation
