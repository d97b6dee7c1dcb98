#include "generation/menu_copies.h"

#include <cerrno>
#include <string>

#include "catalogue/library_paths.h"
#include "config/option_catalogue.h"
#include "config/option_keys.h"
#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/system_error.h"

namespace generation {
namespace {

struct Menu {
  const char* folder;          // in the data folder's Interface folder
  const char* name;            // the menu's folder, in the menu folder and in the mod
  const char* loading_screen;  // the file name the game loads the screen of this menu from
};
constexpr Menu kMenus[] = {
    {"Vornak_1", "Civ4 Main Menu", "LoadingScreenBG.dds"},
    {"Vornak_2", "Classical Main Menu", "LoadingScreenBGClassical.dds"},
    {"Vornak_3", "Warlords Main Menu", "LoadingScreenBGWarlords.dds"},
    {"Vornak_4", "Main Menu", "LoadingScreenBGBeyondtheSword.dds"},
};

std::string ChosenLoadingScreen(const StageContext& c) {
  const config::OptionInfo* list = config::FindOption(config::option_keys::kLoadingScreenList);
  return list ? c.options().SelectedText(list->control) : std::string();
}

}  // namespace

void CopyMenusAndLoadingScreens(StageContext& c) {
  for (const Menu& menu : kMenus) {
    errors::Guarded("03.008-01", [&] {
      const std::string folder = std::string("Interface\\") + menu.folder;
      const fs::path found = c.mod.DataPath(folder);
      // A menu the data does not hold is left out, its loading screen with it.
      if (found.empty() || !platform::IsDirectory(found)) return;
      c.mod.CopyFolderFromData(folder + "\\" + menu.name,
                               std::string("Assets\\Art\\interface\\") + menu.name);
      const std::string screen = ChosenLoadingScreen(c);
      if (!catalogue::IsSingleName(screen)) {
        throw platform::SystemError("no loading screen is chosen for " + std::string(menu.name),
                                    ENOENT);
      }
      c.mod.CopyFromData("Interface\\LoadingScreens\\" + screen + ".dds",
                         "Assets\\Art\\Interface\\Screens\\Loading", menu.loading_screen);
    });
  }
  errors::Guarded("03.008-01",
                  [&] { c.mod.CopyFromData("XML\\CIV4MainMenus.xml", "Assets\\XML\\Art"); });
}

}  // namespace generation
