/*
 * Builds the game records of new units. WithBaseRecords first drops units whose template names no
 * usable game record or type. InsertNewUnitRecords then makes each unit's record from a copy of a
 * reference record: it clears the copy's techs and upgrades, applies the template's line edits,
 * adds upgrade and attack-mod entries, and places the record before an anchor found through
 * Trim.ini chains. BuildUnitClassFile makes the class file from a game file and adds one class
 * record per unit in the same way. Every insertion updates the file's key index in place, so the
 * next lookup sees the records already added.
 */
#include "generation/new_unit_records.h"

#include <algorithm>
#include <set>

#include "catalogue/unit_catalogue.h"
#include "errors/guard.h"
#include "generation/edit_text.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "xmlengine/document_file.h"
#include "xmlengine/record_edit.h"

namespace generation {
namespace {

using edit_text::Element;
using edit_text::Tabs;

// Lines set into a record get kInd plus one tab; kNl starts a new line at kInd, and entries nest
// further with Tabs().
constexpr char kInd[] = "\t\t\t";
constexpr char kNl[] = "\r\n\t\t\t";
constexpr char kUnitFile[] = "Assets\\XML\\Units\\CIV4UnitInfos.xml";
constexpr char kClassFile[] = "Assets\\XML\\Units\\CIV4UnitClassInfos.xml";
// The key tried when Trim.ini gives no usable anchor; the class file uses its TypeForm.
constexpr char kDefaultAnchor[] = "<class>unitclass_lion</class>";

// Swaps the class tags for type tags, e.g. "<class>unitclass_lion</class>" becomes
// "<type>unitclass_lion</type>", the key form of the class file's index.
std::string TypeForm(std::string text) {
  return ReplaceFolded(ReplaceFolded(std::move(text), "<class>", "<type>"), "</class>", "</type>");
}

// The non-empty lines of Trim.ini; none when it is missing.
std::vector<std::string> TrimLines(GameFiles& files) {
  std::vector<std::string> lines;
  const fs::path path = files.DataPath("XML\\Trim.ini");
  const auto bytes = path.empty() ? std::nullopt : platform::ReadFileBytes(path);
  if (!bytes) return lines;
  xmlengine::ForEachLoadedLine(*bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The text with blanks removed, in type form if asked, is looked for in the index's key lines; an
// empty key never matches, so a blank Trim line claims no anchor.
bool KeyExists(const xmlengine::Document& document, xmlengine::KeyIndex& index,
               std::string_view text, bool type_form) {
  const std::string key =
      WithoutBlanks(type_form ? TypeForm(std::string(text)) : std::string(text));
  return !key.empty() && index.AnyKeyLineContains(document, xmlengine::Needle(key));
}

// Each Trim line that contains the class line (blanks removed) offers the line after it as an
// anchor. A candidate whose key exists is returned at once in lower case. Otherwise the chain is
// followed from that candidate, and result holds what the last followed chain gave, possibly
// empty. E.g. with trim ["<Class>A</Class>", "<Class>B</Class>"] and class line
// "<Class>A</Class>", B is tried, and "<class>b</class>" comes back if B's key exists.
std::string Resolve(const std::vector<std::string>& trim, std::string_view class_line,
                    const xmlengine::Document& document, xmlengine::KeyIndex& index, bool type_form,
                    std::set<std::string>& following) {
  std::string result;
  const std::string needle = WithoutBlanks(class_line);
  // The last Trim line has no successor; an empty list runs no step, since 0 + 1 < 0 is false.
  for (size_t n = 0; n + 1 < trim.size(); ++n) {
    if (!ContainsFolded(trim[n], needle)) continue;
    const std::string next = WithoutBlanks(trim[n + 1]);
    if (next.empty()) continue;
    if (KeyExists(document, index, next, type_form)) return platform::AsciiLower(next);
    const std::string folded = platform::AsciiLower(next);
    // `following` holds the lines of the current chain, starting with the unit's own class line,
    // so A to B to A stops.
    if (!following.insert(folded).second) continue;  // a chain that comes back resolves nothing
    result = Resolve(trim, next, document, index, type_form, following);
    // Removed again so another chain may pass through this line; only a chain's own members are
    // blocked.
    following.erase(folded);
  }
  return result;
}

// The upgrade entries of target n and further of a new unit: a class of the game, another new unit
// that is added, or, for one that is not, the entries of its own targets.
void CollectUpgrades(int kind, int row, bool privateer_line, const AddedUnits& added,
                     std::set<int>& seen, std::vector<std::string>& classes) {
  // `seen` keeps a row's targets from being walked twice, also in a loop of rows.
  if (!seen.insert(row).second) return;
  for (const catalogue::Upgrade& target : catalogue::UpgradeTargets(kind, row, privateer_line)) {
    // A class reached twice (directly and through a unit that is not added) is one upgrade.
    const auto take = [&](const std::string& unit_class) {
      if (std::find(classes.begin(), classes.end(), unit_class) == classes.end()) {
        classes.push_back(unit_class);
      }
    };
    // A target naming a class is taken as is; one naming a row is either an added unit (its class
    // from `added`) or, if not added, stands for its own targets. E.g. row 3 targets class X and
    // row 5; row 5 is not added and targets X, so X is taken once.
    if (!target.class_name.empty()) {
      take(target.class_name);
      continue;
    }
    const auto unit = added.find(catalogue::UnitIdentifier(kind, target.row));
    if (unit != added.end()) {
      take(unit->second);
    } else {
      CollectUpgrades(kind, target.row, privateer_line, added, seen, classes);
    }
  }
}

// One upgrade entry: nested two and three tabs deeper than kNl, each on its own CRLF line.
std::string UpgradeEntry(std::string_view unit_class) {
  return kNl + Tabs(2) + "<UnitClassUpgrade>" + kNl + Tabs(3) +
         Element("UnitClassUpgradeType", unit_class) + kNl + Tabs(3) +
         Element("bUnitClassUpgrade", "1") + kNl + Tabs(2) + "</UnitClassUpgrade>";
}

// The classes in a fixed order, the optional added units between the game's classes, each with a
// modifier of 50. The opening tag has no indent of its own, as SetRecordLine puts the record's
// indentation in front of the whole value.
std::string BomberBonus(const AddedUnits& added) {
  std::vector<std::string> classes;
  if (added.count("AV_BiplaneBomber")) classes.push_back(added.at("AV_BiplaneBomber"));
  classes.push_back("UNITCLASS_BOMBER");
  if (added.count("AV_Jet_Bomber")) classes.push_back(added.at("AV_Jet_Bomber"));
  classes.push_back("UNITCLASS_STEALTH_BOMBER");
  std::string text = "<UnitClassAttackMods>";
  for (const std::string& unit_class : classes) {
    text += std::string(kNl) + Tabs(2) + "<UnitClassAttackMod>" + kNl + Tabs(3) +
            Element("UnitClassType", unit_class) + kNl + Tabs(3) + Element("iUnitClassMod", "50") +
            kNl + Tabs(2) + "</UnitClassAttackMod>";
  }
  return text + kNl + Tabs(1) + "</UnitClassAttackMods>";
}

// The end of the record whose content starts at `begin`: the first line of [begin, limit) that
// closes an element it did not open (its closing tag), or `limit`. So a comment or a blank line
// between two records, or the last record of a file, never brings a foreign tag into a copy.
size_t ContentEnd(const xmlengine::Document& document, size_t begin, size_t limit) {
  // Counts opening and closing tags; comments, declarations and self-closing tags leave the depth
  // as it is. E.g. "<Type>X</Type>" goes to 1 and back to 0, while a following "</UnitInfo>" drops
  // to -1 and ends the record on that line.
  int depth = 0;
  size_t end = limit;
  document.ForEach(begin, limit, [&](size_t n, std::string_view line) {
    for (size_t lt = line.find('<'); lt != std::string_view::npos; lt = line.find('<', lt + 1)) {
      const size_t gt = line.find('>', lt);
      // A '<' with no '>' after it on the same line ends the scan of that line.
      if (gt == std::string_view::npos) break;
      const std::string_view tag = line.substr(lt + 1, gt - lt - 1);
      if (tag.empty() || tag.front() == '!' || tag.front() == '?' || tag.back() == '/') continue;
      if (tag.front() != '/') {
        ++depth;
      } else if (--depth < 0) {
        // Returning false stops the walk at the first unmatched closing tag.
        end = n;
        return false;
      }
    }
    return true;
  });
  return end;
}

// The opening line ("<element>") of the record whose key line is `key_line`: the nearest line in
// front of it that is not blank and no comment. npos when that line is anything else, so a key
// line that is not a record's own never takes a record inside another.
size_t OpeningLine(const xmlengine::Document& document, size_t key_line, std::string_view element) {
  // Lines are compared in lower case with blanks removed, so "\t\t<UnitInfo>" matches the element
  // "UnitInfo".
  const std::string opening = "<" + platform::AsciiLower(element) + ">";
  // Counts down from key_line - 1 to 0; a key line at 0 has nothing in front of it and gives npos.
  for (size_t n = key_line; n-- > 0;) {
    const std::string text = platform::AsciiLower(WithoutBlanks(document.line(n)));
    if (text.empty() || text.starts_with("<!--") || text.ends_with("-->")) continue;
    return text == opening ? n : xmlengine::Document::npos;
  }
  return xmlengine::Document::npos;
}

// Wraps the record's lines, taken as they are, in the element's tags at two tabs, joined with
// CRLF.
std::string RecordText(std::string_view element, const xmlengine::Document& record) {
  std::string text = "\t\t<" + std::string(element) + ">";
  for (const std::string& line : record.Lines()) text += "\r\n" + line;
  return text + "\r\n\t\t</" + std::string(element) + ">";
}

// Compared in lower case with blanks removed, so spacing and case in the template do not matter.
bool IsHelicopterCargo(std::string_view value) {
  return platform::AsciiLower(WithoutBlanks(value)) ==
         "<special>specialunit_hellicopter_cargo</special>";
}

// One new unit's record in the unit file; false when it was left out.
bool InsertUnitRecord(StageContext& c, OpenGameFile& file, const xmlengine::Document& reference,
                      xmlengine::KeyIndex& reference_index, const std::vector<std::string>& trim,
                      const NewUnit& unit, const AddedUnits& added) {
  // A copy, so taking the base lines out leaves the unit's own list whole.
  std::vector<std::string> fragment = unit.unit_lines;
  // A "<Class>" line that is not an edit ("<Class>|") names the game record to copy; a "<Type>"
  // line likewise picks among records sharing that class, and a "|BomberBonus|" line is only a
  // flag.
  const std::string base_class = TakeFragmentLine(fragment, "<Class>", "<Class>|");
  const std::string base_type = TakeFragmentLine(fragment, "<Type>", "<Type>|");
  const bool bomber_bonus = !TakeFragmentLine(fragment, "|BomberBonus|").empty();
  const std::vector<std::string> copied =
      base_class.empty() ? std::vector<std::string>{}
                         : CopyKeyedRecords(reference, reference_index, base_class, base_type);
  // The mod path of the unit file, used only in messages.
  const fs::path shown = c.mod.ModRelative(kUnitFile);
  if (copied.empty()) {
    c.log.Problem("the new unit " + unit.identifier + " has no record in " + shown.string() +
                  ": its template names no game record to copy (" + base_class + ")");
    return false;
  }
  xmlengine::Document record;
  for (const std::string& line : copied) record.Append(line);
  // Done before the edits: the copy's tech and upgrade lists become single empty-element lines,
  // which edits of "<TechTypes/>" and "<UnitClassUpgrades/>" then find.
  ClearTechsAndUpgrades(record, kInd);

  // A template's edit, or one of the record's own lines, that finds nothing to change is listed
  // for the pack's author; one that would break the record is left out and named.
  const auto set = [&](std::string_view tag, std::string_view value, std::string_view edit_line) {
    switch (SetRecordLine(record, tag, value, kInd)) {
      case RecordLineResult::kSet:
        break;
      case RecordLineResult::kNoLine:
        c.log.Missed(shown, "no line " + WithoutBlanks(tag) + " in the record of the new unit " +
                                unit.identifier + " (copied from " + base_class + ")");
        break;
      case RecordLineResult::kRefused:
        c.log.Problem("the edit " + std::string(edit_line.empty() ? value : edit_line) +
                      " of the new unit " + unit.identifier +
                      " is not balanced markup and was left out");
        break;
    }
  };
  // The cargo line is kept only when one of these two units is added; otherwise that edit is
  // skipped.
  const bool cargo_allowed = added.count("AV_Hellicopter") || added.count("AV_HeavyHellicopter");
  std::string class_line = "<Class>" + unit.unit_class + "</Class>";
  for (const std::string& line : fragment) {
    const auto edit = SplitEdit(line);
    if (!edit) continue;
    // Edits naming these techs are noted in c.marks.
    if (IsHelicopterCargo(edit->value) && !cargo_allowed) continue;
    const std::string tag = platform::AsciiLower(edit->tag);
    if ((tag == "<prereqtech>" || tag == "<techtypes/>") &&
        ContainsFolded(edit->value, "tech_hellicopters")) {
      c.marks.needs_helicopter_technology = true;
    }
    if (ContainsFolded(edit->value, "tech_jetengines")) c.marks.needs_jet_technology = true;
    // The last class edit decides the key looked up in Trim.ini; without one it is the unit's own
    // class.
    if (tag == "<class>") class_line = edit->value;
    set(edit->tag, edit->value, line);
  }
  set("<EarlyArtDefineTag>",
      Element("EarlyArtDefineTag", catalogue::NewUnitArtTag(unit.kind, unit.row)), "");

  std::vector<std::string> upgrades;
  std::set<int> seen;
  // The privateer option is passed on because it changes which targets a row has.
  CollectUpgrades(unit.kind, unit.row, c.options().LineItem(catalogue::kPrivateerSubLineItem),
                  added, seen, upgrades);
  if (!upgrades.empty()) {
    std::string entries;
    for (const std::string& upgrade : upgrades) entries += UpgradeEntry(upgrade);
    set("<UnitClassUpgrades/>",
        "<UnitClassUpgrades>" + entries + kNl + Tabs(1) + "</UnitClassUpgrades>", "");
  }
  // Only air units with the flag get the attack mods; the flag of any other kind is dropped.
  if (bomber_bonus && unit.kind == catalogue::kAirUnits) {
    set("<UnitClassAttackMods/>", BomberBonus(added), "");
  }
  record.RemoveBlankLines();

  xmlengine::Document& document = file.document();
  xmlengine::KeyIndex& index = file.Index(xmlengine::KeyKind::kClass);
  // The unit file is keyed by class, so the anchor stays in class form.
  const std::string anchor = FindInsertBefore(trim, class_line, document, index, false);
  // The anchor is tried first, then the default key, then the end of the collection; false only
  // when none of them is found.
  if (!InsertRecordBefore(document, index, xmlengine::KeyKind::kClass, anchor, kDefaultAnchor,
                          "UnitInfo", "UnitInfos", record)) {
    c.log.Problem("the new unit " + unit.identifier + " has no place in " + shown.string());
    return false;
  }
  return true;
}

void InsertClassRecord(StageContext& c, OpenGameFile& file, const std::vector<std::string>& trim,
                       const NewUnit& unit) {
  // The type comes from a line like "<Type>|<Type>UNIT_X</Type>": removing both markers leaves
  // "UNIT_X".
  std::vector<std::string> fragment = unit.unit_lines;
  std::string type;
  std::string description;
  for (const std::string& line : fragment) {
    if (ContainsFolded(line, "<Type>|")) {
      type = ReplaceFolded(ReplaceFolded(line, "<Type>|<Type>", ""), "</Type>", "");
    }
    if (ContainsFolded(line, "<Description>|")) {
      // The description line is taken whole without its marker, and used only when it is balanced
      // markup.
      description = ReplaceFolded(line, "<Description>|", "");
    }
  }
  // The same depth SetRecordLine writes at, so edited lines line up with built ones.
  const std::string lead = kInd + Tabs(1);
  std::string text = lead + Element("Type", unit.unit_class);
  if (!description.empty() && IsBalancedMarkup(description)) text += "\r\n" + lead + description;
  text += "\r\n" + lead + Element("iMaxGlobalInstances", "-1") + "\r\n" + lead +
          Element("iMaxTeamInstances", "-1") + "\r\n" + lead +
          Element("iMaxPlayerInstances", "-1") + "\r\n" + lead +
          Element("iInstanceCostModifier", "0") + "\r\n" + lead + Element("DefaultUnit", type);
  xmlengine::Document record(text);
  // Of the class edits only the four instance lines are applied; other tags are ignored, and the
  // result of SetRecordLine is not checked here.
  for (const std::string& line : unit.class_lines) {
    const auto edit = SplitEdit(line);
    if (!edit) continue;
    const std::string tag = platform::AsciiLower(edit->tag);
    if (tag == "<imaxglobalinstances>" || tag == "<imaxteaminstances>" ||
        tag == "<imaxplayerinstances>" || tag == "<iinstancecostmodifier>") {
      SetRecordLine(record, edit->tag, edit->value, kInd);
    }
  }
  record.RemoveBlankLines();
  xmlengine::Document& document = file.document();
  xmlengine::KeyIndex& index = file.Index(xmlengine::KeyKind::kType);
  // The Trim lookup runs in type form against the class file's type index, and its lower-case
  // class answer is turned into the type form of that index.
  const std::string anchor = TypeForm(
      FindInsertBefore(trim, "<Class>" + unit.unit_class + "</Class>", document, index, true));
  if (!InsertRecordBefore(document, index, xmlengine::KeyKind::kType, anchor,
                          TypeForm(kDefaultAnchor), "UnitClassInfo", "UnitClassInfos", record)) {
    c.log.Problem("the new unit " + unit.identifier + " has no place in " +
                  c.mod.ModRelative(kClassFile).string());
  }
}

}  // namespace

// Removes every line that contains `include` and not `exclude`, returning the last one with blanks
// removed; "" when none does.
std::string TakeFragmentLine(std::vector<std::string>& fragment, std::string_view include,
                             std::string_view exclude) {
  std::string result;
  for (auto line = fragment.begin(); line != fragment.end();) {
    if (ContainsFolded(*line, include) && !ContainsFolded(*line, exclude)) {
      result = WithoutBlanks(*line);
      line = fragment.erase(line);
    } else {
      ++line;
    }
  }
  return result;
}

// Each index entry whose key line contains `key` gives a record from its key line up to
// ContentEnd, which is bounded by the next key line or the end of the document. With a type, only
// records holding it are kept; the lines of all kept records are returned in document order.
std::vector<std::string> CopyKeyedRecords(const xmlengine::Document& document,
                                          xmlengine::KeyIndex& index, std::string_view key,
                                          std::string_view type) {
  std::vector<std::string> lines;
  const xmlengine::Needle needle(key);
  // An empty key would match every record, so it copies nothing.
  if (needle.empty()) return lines;
  const xmlengine::Needle type_needle(type);
  for (size_t entry = index.NextKeyLineContaining(document, needle, 0); entry < index.size();
       entry = index.NextKeyLineContaining(document, needle, entry + 1)) {
    const size_t begin = static_cast<size_t>(index[entry]);
    const size_t limit =
        entry + 1 < index.size() ? static_cast<size_t>(index[entry + 1]) : document.size();
    // The bound never passes the document's end, whatever the index holds.
    const size_t end = ContentEnd(document, begin, std::min(limit, document.size()));
    if (!type_needle.empty() &&
        document.FindFirst(type_needle, begin, end) == xmlengine::Document::npos) {
      continue;
    }
    for (size_t n = begin; n < end; ++n) lines.emplace_back(document.line(n));
  }
  return lines;
}

void ClearTechsAndUpgrades(xmlengine::Document& record, std::string_view indentation) {
  for (const char* name : {"TechTypes", "UnitClassUpgrades"}) {
    const std::string open = "<" + std::string(name) + ">";
    const size_t first = record.FindFirst(xmlengine::Needle(open));
    if (first == xmlengine::Document::npos) continue;
    const size_t last = record.FindFirst(xmlengine::Needle("</" + std::string(name) + ">"), first);
    if (last == xmlengine::Document::npos) continue;
    record.Replace(first, last - first + 1,
                   std::string(indentation) + "\t<" + std::string(name) + "/>");
  }
}

// Each "%s" in the value becomes a line break at the record's depth. The value is checked before
// any line is looked for, so a refused edit leaves the record unchanged, and the found line is
// replaced whole.
RecordLineResult SetRecordLine(xmlengine::Document& record, std::string_view tag,
                               std::string_view value, std::string_view indentation) {
  const std::string text =
      ReplaceFolded(std::string(value), "%s", "\r\n" + std::string(indentation) + "\t");
  if (!IsBalancedMarkup(text)) return RecordLineResult::kRefused;
  const size_t line = xmlengine::FindEditLine(record, WithoutBlanks(tag), 0, record.size());
  if (line == xmlengine::Document::npos) return RecordLineResult::kNoLine;
  record.Replace(line, 1, std::string(indentation) + "\t" + text);
  return RecordLineResult::kSet;
}

// The chain starts with the unit's own class line already followed, so a chain leading back to it
// stops.
std::string FindInsertBefore(const std::vector<std::string>& trim, std::string_view class_line,
                             const xmlengine::Document& document, xmlengine::KeyIndex& index,
                             bool type_form) {
  std::set<std::string> following{platform::AsciiLower(WithoutBlanks(class_line))};
  return Resolve(trim, class_line, document, index, type_form, following);
}

// The record goes in front of the anchor record's opening line, so it comes before that record; a
// key line whose preceding line is not the opening tag is passed over for the next match.
bool InsertRecordBefore(xmlengine::Document& document, xmlengine::KeyIndex& index,
                        xmlengine::KeyKind kind, std::string_view anchor,
                        std::string_view default_anchor, std::string_view element,
                        std::string_view collection, const xmlengine::Document& record) {
  size_t before = xmlengine::Document::npos;
  for (std::string_view key : {anchor, default_anchor}) {
    if (key.empty()) continue;
    const xmlengine::Needle needle(key);
    for (size_t entry = index.NextKeyLineContaining(document, needle, 0);
         entry < index.size() && before == xmlengine::Document::npos;
         entry = index.NextKeyLineContaining(document, needle, entry + 1)) {
      before = OpeningLine(document, static_cast<size_t>(index[entry]), element);
    }
    if (before != xmlengine::Document::npos) break;
  }
  if (before == xmlengine::Document::npos) {
    // With no anchor found, the record goes before the last closing tag of the collection.
    before = xmlengine::FindEditLine(document, "</" + std::string(collection) + ">", 0,
                                     document.size(), /*last=*/true);
  }
  if (before == xmlengine::Document::npos) return false;
  // The index follows the new record's lines: it stays the key index of the document without a
  // walk over it for every new unit.
  index.InsertLines(document, before, RecordText(element, record), kind);
  return true;
}

// Tag names are kept on a stack, and each closing tag must match the top. A '>' outside a tag, a
// '<' inside one or an empty tag fails. E.g. "<a><b/></a>" passes and "<a></b>" fails.
bool IsBalancedMarkup(std::string_view text) {
  std::vector<std::string_view> open;
  size_t at = 0;
  while (at < text.size()) {
    const size_t lt = text.find_first_of("<>", at);
    if (lt == std::string_view::npos) break;
    if (text[lt] == '>') return false;
    const size_t gt = text.find_first_of("<>", lt + 1);
    if (gt == std::string_view::npos || text[gt] == '<') return false;
    std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    at = gt + 1;
    if (tag.empty()) return false;
    if (tag.front() == '!' || tag.front() == '?') continue;  // a comment or a declaration
    if (tag.back() == '/') continue;
    const size_t name_end = tag.find_first_of(" \t\r\n");
    if (tag.front() == '/') {
      if (open.empty() ||
          open.back() != tag.substr(1, name_end == std::string_view::npos ? std::string_view::npos
                                                                          : name_end - 1)) {
        return false;
      }
      open.pop_back();
    } else {
      open.push_back(tag.substr(0, name_end));
    }
  }
  if (!open.empty()) return false;
  // Every '&' starts a reference: "&name;" or "&#digits;".
  for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
    const size_t semicolon = text.find(';', amp);
    if (semicolon == std::string_view::npos || semicolon == amp + 1) return false;
    for (size_t n = amp + 1; n < semicolon; ++n) {
      const char c = text[n];
      const bool name_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || (c == '#' && n == amp + 1);
      if (!name_char) return false;
    }
  }
  return true;
}

// Keeps the units whose records InsertUnitRecord can build; `report` decides whether each dropped
// unit is logged. One index of the reference serves all units.
std::vector<NewUnit> WithBaseRecords(StageContext& c, const xmlengine::Document& reference,
                                     std::vector<NewUnit> units, bool report) {
  xmlengine::KeyIndex index;
  index.Build(reference, xmlengine::KeyKind::kClass);
  std::vector<NewUnit> kept;
  for (NewUnit& unit : units) {
    std::vector<std::string> fragment = unit.unit_lines;
    const std::string base_class = TakeFragmentLine(fragment, "<Class>", "<Class>|");
    const std::string base_type = TakeFragmentLine(fragment, "<Type>", "<Type>|");
    const std::vector<std::string> copied =
        base_class.empty() ? std::vector<std::string>{}
                           : CopyKeyedRecords(reference, index, base_class, base_type);
    if (copied.empty()) {
      if (report)
        c.log.Problem("the new unit " + unit.identifier +
                      " is left out: its template names no game record to copy (" + base_class +
                      ")");
      continue;
    }
    // Without its own type the copy would keep the game record's, twice in the unit file.
    if (std::none_of(fragment.begin(), fragment.end(),
                     [](const std::string& line) { return ContainsFolded(line, "<Type>|"); })) {
      if (report)
        c.log.Problem("the new unit " + unit.identifier +
                      " is left out: its template names no type");
      continue;
    }
    std::string text;
    // The copied lines are joined to check them as one text, since a record's tags span lines.
    for (const std::string& line : copied) text += line + "\n";
    if (!IsBalancedMarkup(text)) {
      if (report)
        c.log.Problem("the new unit " + unit.identifier + " is left out: the game record " +
                      base_class + " that its template names is not balanced markup");
      continue;
    }
    kept.push_back(std::move(unit));
  }
  return kept;
}

void InsertNewUnitRecords(StageContext& c, OpenGameFile& file, const xmlengine::Document& reference,
                          const std::vector<NewUnit>& units, const AddedUnits& added) {
  // The Trim lines are read once for all units and kinds.
  const std::vector<std::string> trim = TrimLines(c.mod);
  xmlengine::KeyIndex reference_index;
  reference_index.Build(reference, xmlengine::KeyKind::kClass);
  // One step per kind, each with its own location code: a failure ends that kind only.
  for (int kind = catalogue::kAirUnits; kind <= catalogue::kLandUnits; ++kind) {
    errors::Guarded("08.030-01", [&] {
      for (const NewUnit& unit : units) {
        if (unit.kind == kind)
          InsertUnitRecord(c, file, reference, reference_index, trim, unit, added);
      }
      return true;
    });
  }
}

void BuildUnitClassFile(StageContext& c, const std::vector<NewUnit>& units) {
  errors::Guarded("08.034-01", [&] {
    const auto& o = c.options();
    // The options choose which game file the class file starts from.
    const std::string base = o.DllComponentOn() && o.RevolutionDcm()
                                 ? "XML\\RevolutionDCM\\CIV4UnitClassInfos.xml"
                                 : "XML\\CIV4UnitClassInfos.xml";
    OpenGameFile& file = c.mod.Create(kClassFile, base);
    const std::vector<std::string> trim = TrimLines(c.mod);
    for (const NewUnit& unit : units) {
      // Only this unit changes the description line of the submarine class record in the class
      // file.
      if (unit.identifier != "Navy_PrivateerSub") continue;
      xmlengine::ApplyLineEdit(file.document(), file.Index(xmlengine::KeyKind::kType),
                               {"<Type>UNITCLASS_SUBMARINE</Type>", true, "<Description>",
                                kInd + Element("Description", "TXT_KEY_UNIT_Typhoon")});
    }
    // Class records are added kind by kind, each kind in its own guarded step, as for the unit
    // records.
    for (int kind = catalogue::kAirUnits; kind <= catalogue::kLandUnits; ++kind) {
      errors::Guarded("08.033-01", [&] {
        for (const NewUnit& unit : units) {
          if (unit.kind == kind) InsertClassRecord(c, file, trim, unit);
        }
        return true;
      });
    }
    return true;
  });
}

}  // namespace generation
