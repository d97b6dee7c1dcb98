/*
 * Copies fixed files from the data folder into the mod: the special-unit file, the game's unit
 * file only when none exists yet, and the text file for the interface's language.
 */
#include "generation/unit_file_stages.h"

namespace generation {

void CopySpecialUnits(StageContext& c) {
  c.mod.CopyFromData("XML\\CIV4SpecialUnitInfos.xml", "Assets\\XML\\Units");
}

void CopyUnitFallbackAndText(StageContext& c) {
  if (!c.mod.ModFileExists("Assets\\XML\\Units\\CIV4UnitInfos.xml")) {
    c.mod.CopyFromData("XML\\CIV4UnitInfos.xml", "Assets\\XML\\Units");
  }
  c.mod.CopyFromData(
      c.Russian() ? "XML\\VK_CIV4GameTextInfos_2_Rus.xml" : "XML\\VK_CIV4GameTextInfos_2_Eng.xml",
      "Assets\\XML\\Text", "VK_CIV4GameTextInfos_2.xml");
}

}  // namespace generation
