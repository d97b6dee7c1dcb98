// The records of the new units: a unit record in the unit file, copied from the game record the
// template names and changed by its edits, and a class record in the unit-class file, each put in
// front of the record that Trim.ini names for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generation/new_units.h"
#include "xmlengine/document.h"
#include "xmlengine/key_index.h"

namespace generation {

// --- The pieces, on a record held as a document of its lines

// Takes every fragment line that contains `include` and not `exclude` (ASCII case ignored; an
// empty exclude excludes nothing) out of the fragment; the last one, without tabs and spaces, is
// the answer ("" when none).
std::string TakeFragmentLine(std::vector<std::string>& fragment, std::string_view include,
                             std::string_view exclude = {});
// The content lines (key line through last child) of every record of the document whose key line
// contains `key` and, when `type` is given, that holds a line containing it, in file order.
std::vector<std::string> CopyKeyedRecords(const xmlengine::Document& document,
                                          xmlengine::KeyIndex& index, std::string_view key,
                                          std::string_view type);
// The technologies and the upgrades of a copied record become empty elements.
void ClearTechsAndUpgrades(xmlengine::Document& record, std::string_view indentation);
// Replaces the first line of the record that is one whole element of `tag` (or, for a tag that is
// not a plain opening tag, the line that is exactly it) by the indentation, a tab and `value`, in
// which every "%s" starts a further line. A value that is not balanced markup is refused, so a
// record never becomes malformed; a tag found on no such line changes nothing (the opening line of
// a container is never cut off its content).
enum class RecordLineResult { kSet, kNoLine, kRefused };
RecordLineResult SetRecordLine(xmlengine::Document& record, std::string_view tag,
                               std::string_view value, std::string_view indentation);
// The key line of the record a new record goes in front of, by the chain of Trim.ini; empty when
// the chain resolves nothing. `type_form`: the document is keyed by <Type>, the chain by <Class>.
std::string FindInsertBefore(const std::vector<std::string>& trim, std::string_view class_line,
                             const xmlengine::Document& document, xmlengine::KeyIndex& index,
                             bool type_form);
// Puts the record's lines, wrapped in `<element>` lines, in front of the record whose key line
// contains `anchor`; else in front of the default anchor's record; else at the end of the
// collection `</collection>`. False when there is none of them. `index`, the document's key
// index of `kind`, follows the lines put in.
bool InsertRecordBefore(xmlengine::Document& document, xmlengine::KeyIndex& index,
                        xmlengine::KeyKind kind, std::string_view anchor,
                        std::string_view default_anchor, std::string_view element,
                        std::string_view collection, const xmlengine::Document& record);

// Whether the text is balanced markup: every element closed in order, no stray '<' or '>'.
bool IsBalancedMarkup(std::string_view text);

// --- The steps

// The units whose template names a game record of the unit file's base, balanced, and a type of
// their own; the others are left out and the run's report names them.
std::vector<NewUnit> WithBaseRecords(StageContext& context, const xmlengine::Document& reference,
                                     std::vector<NewUnit> units, bool report = true);
// The new units' records into the open unit file; `reference` is its base as read. Sets the
// new-technology marks the units' edits ask for.
void InsertNewUnitRecords(StageContext& context, OpenGameFile& file,
                          const xmlengine::Document& reference, const std::vector<NewUnit>& units,
                          const AddedUnits& added);
// CIV4UnitClassInfos.xml made afresh from its base with the new units' classes.
void BuildUnitClassFile(StageContext& context, const std::vector<NewUnit>& units);

}  // namespace generation
