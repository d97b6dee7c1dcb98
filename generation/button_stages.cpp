/*
 * Copies interface button images from the data folder's Interface\Buttons into the mod's
 * Assets\Art\Interface\Buttons: two technology buttons in one stage and the idle button in
 * another.
 */
#include "generation/button_stages.h"

#include <string>

namespace generation {

void CopyTechnologyButtons(StageContext& c) {
  for (const char* button : {"Icon_JetEngines.dds", "Icon_Hellicopters.dds"}) {
    c.mod.CopyFromData(std::string("Interface\\Buttons\\") + button,
                       "Assets\\Art\\Interface\\Buttons");
  }
}

void CopyIdleButton(StageContext& c) {
  c.mod.CopyFromData("Interface\\Buttons\\Icon_idle.dds", "Assets\\Art\\Interface\\Buttons");
}

}  // namespace generation
