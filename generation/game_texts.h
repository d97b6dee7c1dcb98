// The game texts of a run: the mod's name file (`VK_CIV4GameTextInfos_Objects.xml`) and its
// encyclopedia file (`VK_CIV4GameText_Civilopedia_Units.xml`), each made anew from its base in the
// data XML folder and extended with one record per text key: the names and articles of the new
// units chosen, and the fixed texts that options and new units call for. Every Cyrillic letter of
// the added texts is written as a character reference. An added text that finds nothing to add
// (no template line, no block of its key, no end of the file to put it before) changes nothing
// and is listed in the run's report.
#pragma once

#include "generation/stage_context.h"

namespace generation {

// The name file, then the encyclopedia file.
void BuildGameTexts(StageContext& context);

void BuildObjectTextFile(StageContext& context);
void BuildPediaTextFile(StageContext& context);

}  // namespace generation
