#include "generation/unit_file.h"

#include <algorithm>

#include "errors/guard.h"
#include "generation/new_unit_records.h"
#include "generation/new_units.h"
#include "generation/rule_edit_tables.h"
#include "generation/rule_edits.h"
#include "platform/text.h"
#include "xmlengine/document_file.h"

namespace generation {
namespace {

constexpr char kUnitFile[] = "Assets\\XML\\Units\\CIV4UnitInfos.xml";

// The first line of [from, to) that, without its leading and trailing blanks, is `text` (ASCII
// case ignored).
size_t FindWholeLine(const xmlengine::Document& document, std::string_view text, size_t from,
                     size_t to) {
  const std::string wanted = platform::AsciiLower(text);
  size_t found = xmlengine::Document::npos;
  document.ForEach(from, std::min(to, document.size()), [&](size_t n, std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t");
    if (first == std::string_view::npos ||
        platform::AsciiLower(line.substr(first, last - first + 1)) != wanted) {
      return true;
    }
    found = n;
    return false;
  });
  return found;
}

// Clears the upgrades of the first record of the key: the lines from its "<UnitClassUpgrades>"
// through the matching "</UnitClassUpgrades>" become one empty element at the opening line's
// indentation, so a record with several upgrade entries stays well-formed. A record that has no
// upgrades counts as done.
xmlengine::LineEditResult ClearUpgrades(xmlengine::Document& document, xmlengine::KeyIndex& index,
                                        const xmlengine::LineEdit& edit) {
  xmlengine::LineEditResult result;
  const size_t entry = index.NextKeyLineContaining(document, xmlengine::Needle(edit.record_key), 0);
  if (entry >= index.size()) return result;
  ++result.records;
  const xmlengine::LineSpan range = index.SearchRange(document, entry);
  const size_t open = FindWholeLine(document, "<UnitClassUpgrades>", range.begin, range.end);
  if (open == xmlengine::Document::npos) {
    if (xmlengine::FindEditLine(document, "<UnitClassUpgrades/>", range.begin, range.end) !=
        xmlengine::Document::npos) {
      ++result.changed;
    }
    return result;
  }
  const size_t close = FindWholeLine(document, "</UnitClassUpgrades>", open + 1, range.end);
  if (close == xmlengine::Document::npos) return result;
  const std::string_view line = document.line(open);
  const std::string indentation(line.substr(0, line.find_first_not_of(" \t")));
  index.ReplaceAndShift(document, open, close - open + 1, indentation + "<UnitClassUpgrades/>",
                        static_cast<int64_t>(entry));
  ++result.changed;
  return result;
}

std::string Describe(const UnitFileEdit& edit, const xmlengine::LineEditResult& result) {
  if (result.records == 0) return "no record " + edit.line.record_key;
  return "no line " + edit.line.search + " in the record " + edit.line.record_key;
}

}  // namespace

xmlengine::LineEditResult ApplyUnitFileEdit(xmlengine::Document& document,
                                            xmlengine::KeyIndex& index, const UnitFileEdit& edit) {
  if (edit.clear_upgrades) return ClearUpgrades(document, index, edit.line);
  return xmlengine::ApplyLineEdit(document, index, edit.line);
}

void BuildUnitFiles(StageContext& c) {
  std::vector<NewUnit> units = ReadNewUnits(c);
  const bool built = errors::Guarded("08.032-01", [&] {
    const std::string base = UnitFileBase(c.options());
    // The game's records as the base holds them, the source of the new units' records.
    const xmlengine::Document reference(xmlengine::ReadWholeFile(c.mod.DataPath(base)));
    units = WithBaseRecords(c, reference, std::move(units));
    const AddedUnits added = ClassesOf(units);
    OpenGameFile& file = c.mod.Create(kUnitFile, base);
    EditUnitFileStep(c);
    const fs::path shown = c.mod.ModRelative(kUnitFile);
    xmlengine::KeyIndex& index = file.Index(xmlengine::KeyKind::kClass);
    for (const UnitFileEdit& edit : UpgradeDecisions(c.options(), added)) {
      const auto result = ApplyUnitFileEdit(file.document(), index, edit);
      if (result.missed()) c.log.Missed(shown, Describe(edit, result));
    }
    // Made whatever the choices are; a base without one of the standard units has nothing to
    // change there, which is not worth a line of the report.
    for (const UnitFileEdit& edit : EarlyArtTagEdits()) {
      ApplyUnitFileEdit(file.document(), index, edit);
    }
    file.document().RemoveBlankLines();
    file.DropIndex();
    InsertNewUnitRecords(c, file, reference, units, added);
    return true;
  });
  if (!built && !units.empty()) {
    // A class whose default unit the unit file lacks would break the game's unit classes.
    c.log.Problem("the new units are left out of " +
                  c.mod.ModRelative("Assets\\XML\\Units\\CIV4UnitClassInfos.xml").string() +
                  ": the unit file was not made");
    units.clear();
  }
  BuildUnitClassFile(c, units);
}

}  // namespace generation
