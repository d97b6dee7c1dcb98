/*
 * Installs regional unit art styles, each according to its option. A style brings its models from
 * Components\<name>\Assets plus XML patches applied to the game's unit art, civilization and
 * style-type files. AddArtStyles works in a fixed order of phases, each closed by a log step. A
 * style that borrows another style's models copies only those models, with their art definitions,
 * when the other style is off. The extended styles then each get either their full set or their
 * "off" patch, and the Asian fleet comes last.
 */
#include "generation/art_styles.h"

#include <initializer_list>
#include <string>

#include "config/option_keys.h"
#include "errors/guard.h"
#include "generation/patch_files.h"

namespace generation {
namespace {

namespace keys = config::option_keys;

// A style's files: its models (Components\<name>\Assets) and its patch files (XML\<name>\).
struct Style {
  const char* name;
  // The option key tested by On; kMarines has 0 and is only passed to Models, never to On.
  int option;
};
constexpr Style kRus{"Rus ArtStyle", keys::kRussianArtStyle};
constexpr Style kAfr{"Afr ArtStyle", keys::kAfricanArtStyle};
constexpr Style kEur{"Eur ArtStyle", keys::kEuropeanArtStyle};
constexpr Style kSAm{"SAm ArtStyle", keys::kSouthAmericanArtStyle};
constexpr Style kMEs{"MEs ArtStyle", keys::kMiddleEasternArtStyle};
constexpr Style kGRo{"GRo ArtStyle", keys::kGrecoRomanArtStyle};
constexpr Style kAsi{"Asi ArtStyle", keys::kAsianArtStyle};
constexpr Style kMNG{"MNG ArtStyle", keys::kMongolKazakhArtStyle};
constexpr Style kCol{"Col ArtStyle", keys::kAmericanArtStyle};
constexpr Style kBar{"Bar ArtStyle", keys::kBarbarianArtStyle};
constexpr Style kAsianFleet{"Asi Fleet ArtStyle", keys::kAsianShipStyle};
constexpr Style kMarines{"Modern units\\Marine", 0};

// Any of these brings the marines' models.
constexpr Style kRegional[] = {kRus, kAfr, kEur, kSAm, kMEs, kGRo, kAsi, kMNG, kCol, kBar};
// The extended styles: each gets its full set or, when off, its "off" patch.
constexpr Style kExtended[] = {kEur, kSAm, kMEs, kGRo, kAsi};

struct GameFile {
  const char* target;
  const char* base;
};
constexpr GameFile kUnitArt{"Assets\\XML\\Art\\CIV4ArtDefines_Unit.xml",
                            "XML\\CIV4ArtDefines_Unit.xml"};
constexpr GameFile kCivilizations{"Assets\\XML\\Civilizations\\CIV4CivilizationInfos.xml",
                                  "XML\\CIV4CivilizationInfos.xml"};
constexpr GameFile kStyleTypes{"Assets\\XML\\Civilizations\\CIV4UnitArtStyleTypeInfos.xml",
                               "XML\\CIV4UnitArtStyleTypeInfos.xml"};

class StyleInstaller {
 public:
  explicit StyleInstaller(StageContext& c) : c_(c) {}

  bool On(int option) const { return c_.options().Checked(option); }
  bool On(const Style& style) const { return On(style.option); }

  void Patch(const Style& style, const std::string& patch, const GameFile& file) {
    // For kRus with "CIV4ArtDefines_Unit" this gives XML\Rus ArtStyle\CIV4ArtDefines_Unit.ini.
    const std::string path = std::string("XML\\") + style.name + "\\" + patch + ".ini";
    // Records of the target file are matched by their Type key.
    ApplyDataPatch(c_, {path, file.target, file.base, xmlengine::KeyKind::kType});
  }

  // The style's models and their art definitions, without its civilizations and style types.
  void Models(const Style& style) {
    errors::Guarded("03.012-03", [&] {
      c_.mod.CopyFolderFromData(std::string("Components\\") + style.name + "\\Assets", "Assets");
      Patch(style, "CIV4ArtDefines_Unit", kUnitArt);
    });
  }

  // The whole style when on; when off, the patch that keeps the style types without it.
  void Add(const Style& style, bool on) {
    errors::Guarded("03.012-03", [&] {
      if (!on) {
        // A style that is off keeps only this style-types patch, with no models or civilizations.
        Patch(style, "CIV4UnitArtStyleTypeInfos1", kStyleTypes);
        return;
      }
      Models(style);
      Patch(style, "CIV4CivilizationInfos", kCivilizations);
      // The early-units option chooses the "0" variant of the style-types patch.
      Patch(style,
            On(keys::kEarlyUnits) ? "CIV4UnitArtStyleTypeInfos0" : "CIV4UnitArtStyleTypeInfos",
            kStyleTypes);
    });
  }

  void Step() { c_.log.Step(0); }

 private:
  StageContext& c_;
};

bool AnyOn(const StyleInstaller& s, std::initializer_list<Style> styles) {
  for (const Style& style : styles) {
    if (s.On(style)) return true;
  }
  return false;
}

}  // namespace

void AddArtStyles(StageContext& c) {
  StyleInstaller s(c);
  bool any_regional = false;
  // Once one regional style is on, the remaining options are not asked.
  for (const Style& style : kRegional) any_regional = any_regional || s.On(style);
  if (any_regional) s.Models(kMarines);
  s.Step();

  if (s.On(kRus)) {
    s.Add(kRus, true);
    // The Russian style also needs the European models; they are copied alone when the European
    // style is off.
    if (!s.On(kEur)) s.Models(kEur);
  }
  s.Step();

  if (s.On(kAfr)) s.Add(kAfr, true);
  if (s.On(kMNG)) {
    s.Add(kMNG, true);
    if (!s.On(kAsi)) s.Models(kAsi);
  }
  s.Step();

  if (s.On(kCol)) {
    s.Add(kCol, true);
    // The American style needs the European models as well, which the Russian style has already
    // brought when it is on.
    if (!AnyOn(s, {kEur, kRus})) s.Models(kEur);
  }
  s.Step();

  if (s.On(kBar)) {
    s.Add(kBar, true);
    // The barbarian style borrows the Mongol, Asian, European and Middle Eastern models. A model
    // set may be copied more than once when several styles need it.
    if (!s.On(kMNG)) {
      s.Models(kMNG);
      if (!s.On(kAsi)) s.Models(kAsi);
    }
    if (!AnyOn(s, {kEur, kCol})) s.Models(kEur);
    if (!s.On(kMEs)) s.Models(kMEs);
  }
  s.Step();

  // This runs even for extended styles whose models were copied above as a dependency; when such a
  // style is off it still gets its off patch.
  for (const Style& style : kExtended) s.Add(style, s.On(style));
  s.Step();

  if (s.On(kAsianFleet)) {
    const bool new_ships = s.On(keys::kEarlyShips);
    // With the Mongol style on, an extra style-types patch, variant 2 or 3, comes before the
    // fleet's own patch and gets its own step.
    if (s.On(kMNG)) {
      s.Patch(kAsianFleet, new_ships ? "CIV4UnitArtStyleTypeInfos2" : "CIV4UnitArtStyleTypeInfos3",
              kStyleTypes);
      s.Step();
    }
    s.Models(kAsianFleet);
    // The early-ships option chooses variant 0, otherwise variant 1.
    s.Patch(kAsianFleet, new_ships ? "CIV4UnitArtStyleTypeInfos0" : "CIV4UnitArtStyleTypeInfos1",
            kStyleTypes);
    s.Step();
  }
}

}  // namespace generation
