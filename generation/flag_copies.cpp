/*
 * Copies the mod's flags in two parts, each under its own guard. CopyFlags gathers, in table
 * order, the horizontal flag sets the era options want and copies them in one call into the unit
 * flags folder, so the later set wins for a file that several sets hold. CopyFlagTextures then
 * walks the civilization rows and copies each chosen texture into the team-colour folder. The log
 * gets one step per gathered set and one per civilization row, whether or not anything was copied.
 */
#include "generation/flag_copies.h"

#include <string>
#include <vector>

#include "catalogue/library_paths.h"
#include "catalogue/model_library.h"
#include "catalogue/unit_catalogue.h"
#include "config/option_keys.h"
#include "errors/guard.h"

namespace generation {
namespace {

namespace keys = config::option_keys;

constexpr char kHorizontal[] = "Art Flags\\Horizontal flags\\";
constexpr char kUnitFlags[] = "Assets\\Art\\Units\\Flags";
constexpr char kTeamColor[] = "Assets\\Art\\Interface\\TeamColor";

// Each set of horizontal flags is copied over the one before it.
struct HorizontalFlags {
  const char* folder;
  bool (*wanted)(const config::OptionSnapshot&);
};
// Flags is wanted under any of the three era options, so it is always the bottom set: Medieval
// checked gives Flags then Flags_Medieval, and all eras checked gives Flags then
// Flags_all_horizontal.
constexpr HorizontalFlags kHorizontalFlags[] = {
    {"Flags",
     [](const config::OptionSnapshot& o) {
       return o.Checked(keys::kHorizontalFlagFromIndustrialEra) ||
              o.Checked(keys::kHorizontalFlagFromMedievalEra) ||
              o.Checked(keys::kHorizontalFlagInAllEras);
     }},
    {"Flags_Medieval",
     [](const config::OptionSnapshot& o) {
       return o.Checked(keys::kHorizontalFlagFromMedievalEra);
     }},
    {"Flags_all_horizontal",
     [](const config::OptionSnapshot& o) { return o.Checked(keys::kHorizontalFlagInAllEras); }},
};

void CopyFlagTextures(StageContext& c) {
  const int kind = catalogue::kCivilizations;
  const std::string_view grid = catalogue::EditorName(kind);
  for (int row = 1; row <= catalogue::RowCount(kind); ++row) {
    c.log.Step(0);
    const std::string civilization = catalogue::UnitIdentifier(kind, row);
    const std::string flag = c.options().GridValue(grid, civilization).value_or("");
    if (flag.empty() || flag == catalogue::kStandart) continue;
    // The flag name becomes a folder of the source path, so anything but a single name is reported
    // and skipped.
    if (!catalogue::IsSingleName(flag)) {
      c.log.Problem("the flag " + flag + " of " + civilization + " is not a folder name");
      continue;
    }
    c.mod.CopyFromData("Art Flags\\" + civilization + "\\" + flag + "\\Model\\flag.dds", kTeamColor,
                       catalogue::NormalizeArtName(civilization) + ".dds");
  }
}

}  // namespace

void CopyFlags(StageContext& c) {
  // The sets go over each other; each file is copied once, from the last set that has it.
  std::vector<std::string> sets;
  for (const HorizontalFlags& flags : kHorizontalFlags) {
    if (flags.wanted(c.options())) sets.push_back(std::string(kHorizontal) + flags.folder);
  }
  if (!sets.empty()) {
    errors::Guarded("03.012-02", [&] { c.mod.CopyFoldersFromData(sets, kUnitFlags); });
  }
  for (size_t i = 0; i < sets.size(); ++i) c.log.Step(0);
  errors::Guarded("03.012-02", [&] { CopyFlagTextures(c); });
}

}  // namespace generation
