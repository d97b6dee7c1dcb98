// The click rules of the check boxes and their cascades.
#include "config/option_rules.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "config/option_keys.h"
#include "errors/guard.h"
#include "platform/text.h"

namespace config {
namespace {

namespace keys = option_keys;

// The game-rule boxes whose click also decides whether the mounted units' penalty counter is
// enabled.
constexpr int kPenaltyDecidingKeys[] = {
    keys::kBarbarianSettlers,
    keys::kCaptureFishingBoats,
    keys::kAxemenChopForests,
    keys::kCruiseMissilesObsoleteWithDrones,
    keys::kCityRuinsGoldAfterMonarchy,
    keys::kCityRuinsGoldAfterScientificMethod,
    keys::kDoubleBarbarianCities,
    keys::kNoGlobalWarming,
    keys::kNoMeltdowns,
    keys::kFootUnitsBuildForts,
    keys::kEspionageProcess,
    keys::kDevelopmentProcess,
    keys::kJungleChoppingYieldsHammers,
    keys::kEarlyCuirassiers,
    keys::kSlowHealing,
    keys::kCannonInterceptsAircraft,
    keys::kWorkBoatsCannotExplore,
    keys::kUniversalisCivics,
    keys::kSelectiveSubmarineAttack,
    keys::kSpearmenBonusOnlyDefending,
    keys::kMountedForestPenalty,
    keys::kPavedRoads,
    keys::kSettlementDefenceBonus,
    keys::kShipsInterceptAircraft,
    keys::kArmoredCarToAmphibiousTank,
    keys::kDoubleWarshipCost,
    keys::kWeakerTransports,
    keys::kEarlyVisibleStrategicResources,
    keys::kMountedCityPenalty,
};
// Checking one flag shape clears the other two through FlagShapeClicked; clearing a shape changes
// nothing else, so all three may end up unchecked.
constexpr int kFlagShapes[] = {keys::kHorizontalFlagInAllEras,
                               keys::kHorizontalFlagFromIndustrialEra,
                               keys::kHorizontalFlagFromMedievalEra};
// Checking an option of a chain checks every later one; clearing it clears every earlier one.
constexpr int kLandChain[] = {keys::kRangedCatapult,        keys::kRangedTrebuchet,
                              keys::kRangedCannon,          keys::kRangedArtillery,
                              keys::kRangedMobileArtillery, keys::kRangedRocketArtillery,
                              keys::kRangedRailgunArtillery};
// The same rule as the land chain applies here, and the array order alone decides the direction:
// checking the frigate checks every later ship, while clearing the future missile cruiser clears
// all twelve before it.
constexpr int kSeaChain[] = {keys::kRangedFrigate,
                             keys::kRangedShipOfTheLine,
                             keys::kRangedIronclad,
                             keys::kRangedArmoredCruiser,
                             keys::kRangedDestroyer,
                             keys::kRangedStealthDestroyer,
                             keys::kRangedPreDreadnought,
                             keys::kRangedHeavyCruiser,
                             keys::kRangedAntiSubmarineShip,
                             keys::kRangedBattleship,
                             keys::kRangedMissileCruiser,
                             keys::kRangedFutureAntiSubmarineShip,
                             keys::kRangedFutureMissileCruiser};
// NextWarClicked enables and disables these together with the Next War box, and OptionDependencies
// lists each of them as needing it.
constexpr int kNextWarParts[] = {keys::kMechanoidAnimationOff, keys::kProtectiveDomes,
                                 keys::kCyborgsAndClones, keys::kBiologicalWeapons};
// While Future Life is checked, at least one of these stays checked: FutureLifeClicked adds the
// aircraft and FutureLifePartClicked drops the component when the last part goes.
constexpr int kFutureLifeParts[] = {keys::kFutureAircraft, keys::kFutureFleet, keys::kFutureTroops};

bool Contains(std::span<const int> keys, int key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Maps a key to its widget name through the catalogue. An unknown key throws, which inside a
// Guarded handler ends that handler with the controls as far as it got.
std::string_view Control(int key) {
  const OptionInfo* option = FindOption(key);
  if (!option) throw std::logic_error("unknown option " + std::to_string(key));
  return option->control;
}

}  // namespace

// This yields five fixed pairs plus four Next War parts and three Future Life parts, twelve
// entries in all, each as {dependent key, key it needs}.
std::vector<OptionDependency> OptionDependencies() {
  std::vector<OptionDependency> dependencies = {
      {keys::kHelicoptersOverGlaciers, keys::kHelicoptersOverSeaAndHills},
      {keys::kMountedPenaltyPercent, keys::kMountedCityPenalty},
      {keys::kStormProbability, keys::kStorms},
      {keys::kLoadingScreenList, keys::kMenuAndLoadingScreens},
      {keys::kDllVariantList, keys::kDllComponent},
  };
  for (int part : kNextWarParts) dependencies.push_back({part, keys::kNextWar});
  for (int part : kFutureLifeParts) dependencies.push_back({part, keys::kFutureLife});
  return dependencies;
}

// Without a window, events go to the owned default_events_, whose calls do nothing. Because the
// object cannot be copied, events_ never points into another instance's member.
OptionRules::OptionRules(OptionControls& controls, WindowEvents* events)
    : controls_(controls), events_(events ? events : &default_events_) {}

bool OptionRules::IsChecked(int key) const { return controls_.IsChecked(Control(key)); }

// Returning early on an unchanged state is what ends each cascade. Checking Catapult sets
// Trebuchet, whose own rule checks Cannon onwards, and every box already checked stops here.
void OptionRules::SetCheckBox(std::string_view name, bool checked) {
  if (controls_.IsChecked(name) == checked) return;
  controls_.SetChecked(name, checked);
  CheckBoxClicked(name);
}

void OptionRules::SetOption(int key, bool checked) { SetCheckBox(Control(key), checked); }

// Names missing from the catalogue, and catalogued options of other kinds, run no rule.
void OptionRules::CheckBoxClicked(std::string_view name) {
  const OptionInfo* option = FindOptionByControl(name);
  if (option && option->kind == OptionKind::kCheckBox) RunClickRule(*option);
}

// The page tests come first, so an option on Other, MMenu or Speed never reaches the key tests
// below. An MMenu option without the standard flag has no rule at all.
void OptionRules::RunClickRule(const OptionInfo& option) {
  const int key = option.key;
  if (option.page == "Other") return GameRuleClicked(key);
  if (option.page == "MMenu") {
    if (option.standard) InterfaceOptionClicked(key);  // the options its button restores
    return;
  }
  if (option.page == "Speed") return SpeedOptionClicked();
  if (Contains(kFlagShapes, key)) return FlagShapeClicked(key);
  if (Contains(kLandChain, key)) return ChainClicked(kLandChain, key);
  if (Contains(kSeaChain, key)) return ChainClicked(kSeaChain, key);
  if (key == keys::kNextWar) return NextWarClicked();
  if (key == keys::kFutureLife || key == keys::kMagneticRoads) return FutureLifeClicked();
  if (Contains(kFutureLifeParts, key)) return FutureLifePartClicked();
  if (key == keys::kDllComponent) return DllComponentClicked();
  if (key == keys::kStorms) return StormsClicked();
  // The air-rebase option sits on the DLL page but belongs to the game rules' check.
  if (key == keys::kLimitedAirRebase) return CheckOtherSet();
}

void OptionRules::GameRuleClicked(int key) {
  errors::Guarded("01.022-01", [&] {
    if (key == keys::kHelicoptersOverSeaAndHills) {
      if (IsChecked(keys::kHelicoptersOverSeaAndHills)) {
        controls_.SetEnabled(Control(keys::kHelicoptersOverGlaciers), true);
      } else {
        // The glacier box is cleared before it is disabled, and because it is cleared through
        // SetOption its own game-rule click runs the check for the new state.
        SetOption(keys::kHelicoptersOverGlaciers, false);
        controls_.SetEnabled(Control(keys::kHelicoptersOverGlaciers), false);
      }
    }
    // Animated leaders come with the additional civilizations.
    if (key == keys::kAdditionalCivilizations && !IsChecked(keys::kAdditionalCivilizations)) {
      // Together with the rule below, this keeps animated leaders from being checked without the
      // additional civilizations. Either cascade reruns GameRuleClicked for the other box, and
      // there that box's branch does nothing.
      SetOption(keys::kAnimatedLeaders, false);
    }
    if (key == keys::kAnimatedLeaders && IsChecked(keys::kAnimatedLeaders)) {
      SetOption(keys::kAdditionalCivilizations, true);
    }
    // Every game-rule click runs the check, cascaded ones included, so one user click can run it
    // several times.
    CheckOtherSet();
    // Only the listed rules re-decide the penalty counter, and they decide it solely from the
    // mounted city penalty box.
    if (Contains(kPenaltyDecidingKeys, key)) {
      controls_.SetEnabled(Control(keys::kMountedPenaltyPercent),
                           IsChecked(keys::kMountedCityPenalty));
    }
  });
}

void OptionRules::FlagShapeClicked(int key) {
  errors::Guarded("01.023-01", [&] {
    if (!IsChecked(key)) return;
    for (int other : kFlagShapes) {
      if (other != key) SetOption(other, false);
    }
  });
}

// The key must be in the chain, as RunClickRule ensures. For example, checking Cannon (index 2)
// checks indices 3 to 6, while clearing it clears Catapult and Trebuchet.
void OptionRules::ChainClicked(std::span<const int> chain, int key) {
  errors::Guarded("01.024-01", [&] {
    const auto position = std::find(chain.begin(), chain.end(), key);
    if (IsChecked(key)) {
      for (auto later = position + 1; later != chain.end(); ++later) SetOption(*later, true);
    } else {
      for (auto earlier = chain.begin(); earlier != position; ++earlier) SetOption(*earlier, false);
    }
  });
}

void OptionRules::NextWarClicked() {
  errors::Guarded("01.025-01", [&] {
    const bool on = IsChecked(keys::kNextWar);
    // Only the parts' enabling follows the component; their checked states are kept.
    for (int part : kNextWarParts) controls_.SetEnabled(Control(part), on);
  });
}

// Magnetic roads also come here, which re-decides the parts' enabling from the Future Life box
// alone.
void OptionRules::FutureLifeClicked() {
  errors::Guarded("01.026-01", [&] {
    const bool on = IsChecked(keys::kFutureLife);
    if (on && std::none_of(std::begin(kFutureLifeParts), std::end(kFutureLifeParts),
                           [&](int part) { return IsChecked(part); })) {
      // Checking the aircraft runs FutureLifePartClicked, which finds a part checked and leaves
      // the component on.
      SetOption(keys::kFutureAircraft, true);
    }
    for (int part : kFutureLifeParts) controls_.SetEnabled(Control(part), on);
  });
}

void OptionRules::FutureLifePartClicked() {
  errors::Guarded("01.026-01", [&] {
    // The component needs at least one of its parts.
    if (std::none_of(std::begin(kFutureLifeParts), std::end(kFutureLifeParts),
                     [&](int part) { return IsChecked(part); })) {
      // Clearing the component runs FutureLifeClicked, which then disables all three parts.
      SetOption(keys::kFutureLife, false);
    }
  });
}

void OptionRules::InterfaceOptionClicked(int key) {
  errors::Guarded("01.027-01", [&] {
    if (key == keys::kMenuAndLoadingScreens) {
      const std::string_view list = Control(keys::kLoadingScreenList);
      const bool on = IsChecked(keys::kMenuAndLoadingScreens);
      // The first entry is picked only when the list has entries and nothing is selected yet, and
      // the window is told about index 0.
      if (on && controls_.ItemIndex(list) < 0 && controls_.ItemCount(list) > 0) {
        controls_.SetItemIndex(list, 0);
        events_->LoadingScreenSelected(0);
      }
      controls_.SetEnabled(list, on);
      // This must follow SetEnabled, because the delete button depends on the option's new state.
      RefreshLoadingScreenButton();
    }
    DecidePageButton(kMmenuStandardButton, "MMenu");
  });
}

// The delete button needs the option on and at least two entries; a list holding one entry leaves
// it disabled.
void OptionRules::RefreshLoadingScreenButton() {
  errors::Guarded("01.027-01", [&] {
    controls_.SetEnabled(kDeleteLoadingScreenButton,
                         IsChecked(keys::kMenuAndLoadingScreens) &&
                             controls_.ItemCount(Control(keys::kLoadingScreenList)) > 1);
  });
}

void OptionRules::SpeedOptionClicked() {
  errors::Guarded("01.028-01", [&] { DecidePageButton(kSpeedStandardButton, "Speed"); });
}

// The variant's list index doubles as the page index. Any other index, including a missing
// selection, shows the disabled page.
void OptionRules::ShowDllVariantPage() {
  const int variant = controls_.ItemIndex(Control(keys::kDllVariantList));
  const bool known = variant == kDllModPage || variant == kRevDcmPage;
  controls_.ShowPage(kDllPages, known ? variant : kDllDisabledPage);
}

void OptionRules::DllComponentClicked() {
  errors::Guarded("01.029-01", [&] {
    const bool on = IsChecked(keys::kDllComponent);
    controls_.SetEnabled(Control(keys::kDllVariantList), on);
    if (on) {
      ShowDllVariantPage();
    } else {
      controls_.ShowPage(kDllPages, kDllDisabledPage);
    }
  });
}

// While the component is off, a new selection leaves the disabled page shown.
void OptionRules::DllVariantClicked() {
  errors::Guarded("01.029-01", [&] {
    if (IsChecked(keys::kDllComponent)) ShowDllVariantPage();
  });
}

void OptionRules::StormsClicked() {
  errors::Guarded("01.029-01", [&] {
    controls_.SetEnabled(Control(keys::kStormProbability), IsChecked(keys::kStorms));
  });
}

void OptionRules::ClearUnavailablePackOptions() {
  for (int key : {keys::kStaticLeaders, keys::kStaticReligionImages, keys::kStaticWonderImages,
                  keys::kMainMenuMusic, keys::kAnimatedLeaders}) {
    // SetOption runs each cleared box's click rule, so its cascades apply as they would for a
    // user's click.
    if (!controls_.IsEnabled(Control(key))) SetOption(key, false);
  }
}

}  // namespace config
