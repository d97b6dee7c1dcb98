// The new units a run adds, read from their templates (`New\<identifier>\ForAll.XML`) once per
// run. A chosen unit whose template is missing, unreadable, refused by confinement or names no
// class is left out of every file, and the run's report names it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generation/stage_context.h"
#include "generation/unit_file.h"

namespace generation {

struct NewUnit {
  int kind = 0;  // 0 air, 1 sea, 2 land
  int row = 0;   // from 1
  std::string identifier;
  std::string unit_class;                // bare, as the template writes it ("UNITCLASS_BIPLANE")
  std::vector<std::string> unit_lines;   // the template's section for the unit file
  std::vector<std::string> class_lines;  // its section for the unit-class file
};

// The units of the air, sea and land grids whose value is not "{None}", in that order.
// `report`: the units left out are named in the run's report (once per run).
std::vector<NewUnit> ReadNewUnits(StageContext& context, bool report = true);
AddedUnits ClassesOf(const std::vector<NewUnit>& units);

// The text of an edit line ("<Class>|<Class>X</Class>"): the tag before the first '|' and the
// value after it. nullopt for a line without '|'.
struct TagValue {
  std::string tag;
  std::string value;
};
std::optional<TagValue> SplitEdit(std::string_view line);

// The text with every tab and space taken out.
std::string WithoutBlanks(std::string_view text);
// Every occurrence of `find`, ASCII case ignored, replaced.
std::string ReplaceFolded(std::string text, std::string_view find, std::string_view replacement);
bool ContainsFolded(std::string_view text, std::string_view pattern);

}  // namespace generation
