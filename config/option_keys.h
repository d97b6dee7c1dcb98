// The numbered options by name. The number is the option's key in the configuration file, in the
// report and in the option table (option_table_*.cpp); code that asks for one option says which
// by these names. OptionKeyName() lists every name once: two names on one number do not compile,
// and a name it misses draws a -Wswitch warning.
#pragma once

#include <string_view>

namespace config::option_keys {

// An unscoped enumeration with int as the underlying type, so each name converts to int wherever a
// key is expected, as in ListItems' comparisons and the MoveAfter calls. The values are not
// contiguous and follow no page order: 5, 8, 27, 83, 92, 93, 114, 116 and 170 have no name here.
enum OptionKey : int {
  // Game rules (page "Other")
  kHelicoptersOverSeaAndHills = 1,
  // Keys 1, 2, 3, 6, 7 and 9 open both the write and the report order in this sequence, with key 4
  // of the MMenu page between 3 and 6.
  kSdiInterceptPercent = 2,
  kTacticalNukeEvasionPercent = 3,
  kBarbarianSettlers = 6,
  kHelicoptersOverGlaciers = 7,
  kCruiseMissileEvasionPercent = 9,
  kCaptureFishingBoats = 15,
  // Keys 28 to 41 form one unbroken run in both orders, mixing this page's rules with MMenu keys
  // 38 to 41.
  kAxemenChopForests = 28,
  kCruiseMissilesObsoleteWithDrones = 29,
  kCityRuinsGoldAfterMonarchy = 30,
  kCityRuinsGoldAfterScientificMethod = 31,
  kNationalWondersPerCity = 32,
  kAnimalMaxExperience = 33,
  kBarbarianMaxExperience = 34,
  kExperienceAfterUpgrade = 35,
  kRandomEventProbability = 36,
  kDoubleBarbarianCities = 37,
  // In both orders 42 to 59 run in sequence right after 84 and 94, so DLL keys 58 and 59 follow
  // this page's 57.
  kNoGlobalWarming = 42,
  kNoMeltdowns = 43,
  kFootUnitsBuildForts = 44,
  kEspionageProcess = 45,
  kDevelopmentProcess = 46,
  kJungleChoppingYieldsHammers = 47,
  kDominationPopulationPercent = 48,
  kDominationLandPercent = 49,
  kMinCityDistance = 50,
  kCityAirCapacity = 51,
  kVoteCandidates = 52,
  kVassalRevoltPopulationPercent = 53,
  kVassalRevoltLandPercent = 54,
  kJungleGrowth = 55,
  kForestGrowth = 56,
  kMapsAndScenarios = 57,
  // 82, 85, 86, 95 and 87 to 91 are written in that sequence, with 95 between 86 and 87; the
  // report keeps the same sequence.
  kLargeMapSizes = 82,
  kAdditionalResources = 85,
  kAdditionalCivilizations = 86,
  kEarlyUnits = 87,
  kEarlyShips = 88,
  kPirateShips = 89,
  kEarlyMedics = 90,
  kEarlyCuirassiers = 91,
  kAnimatedLeaders = 95,
  // These sit in the run 96 to 113, which interleaves them with the art styles 96 to 105 and 109
  // and with religion key 111.
  kImprovedMarines = 106,
  kImprovedParatroopers = 107,
  kImprovedSaboteurs = 108,
  kSlowHealing = 110,
  kHarbourHammers = 112,
  kCustomsHouseFood = 113,
  // 132 to 137 follow religion keys 130 and 131 and precede 139 in both orders; 138 is not among
  // them but follows 129 with the DLL keys.
  kMaxAirDamagePercent = 132,
  kCannonInterceptsAircraft = 133,
  kPyramidsGiveGranaries = 134,
  kShwedagonGivesColosseums = 135,
  kWorkBoatsCannotExplore = 136,
  kUniversalisCivics = 137,
  kSelectiveSubmarineAttack = 139,
  // 152 to 169 and 171 to 173 close both orders, so the RevDCM list 173 is the last key of each.
  kSpearmenBonusOnlyDefending = 152,
  kMountedForestPenalty = 153,
  kPavedRoads = 154,
  kSiegeCollateralReductionPercent = 155,
  kSettlementDefenceBonus = 156,
  kShipsInterceptAircraft = 157,
  kArmoredCarToAmphibiousTank = 158,
  kDoubleWarshipCost = 159,
  kWeakerTransports = 160,
  kSaboteursInterceptAircraft = 161,
  kSaboteursParadrop = 162,
  kEarlyVisibleStrategicResources = 163,
  kMountedCityPenalty = 164,
  kImprovedMarinesCityAssault = 165,
  kMarinesCityAssault = 166,
  kImprovedParatroopersCityAssault = 167,
  kImprovedMarinesEnemyRoads = 168,
  kParatroopersCityAssault = 169,
  kMountedPenaltyPercent = 171,
  kNoImprovedMarineAndParatrooperInterception = 172,

  // Interface and art (page "MMenu")
  kMenuAndLoadingScreens = 4,
  // Key 12's items come from the loading screens found. ReadOrder puts it straight after key 4,
  // where the write order has 6, 7, 9 and 11 in between; this way the stored selection is set
  // after key 4's rule has picked a default.
  kStandardIconsForReplacedModels = 11,
  kLoadingScreenList = 12,
  // 21 follows 15 in both orders, before the run from 28.
  kCloudlessSky = 21,
  kStaticLeaders = 38,
  kStaticReligionImages = 39,
  kStaticWonderImages = 40,
  kMainMenuMusic = 41,
  // 84 and 94 sit between 41 and 42 in both orders, apart from the other art keys 96 to 105 and
  // 109.
  kStandardAnimationForNewModels = 84,
  kRussianArtStyle = 94,
  kAfricanArtStyle = 96,
  kEuropeanArtStyle = 97,
  kSouthAmericanArtStyle = 98,
  kMiddleEasternArtStyle = 99,
  kGrecoRomanArtStyle = 100,
  kAsianArtStyle = 101,
  kMongolKazakhArtStyle = 102,
  kAsianShipStyle = 103,
  kAmericanArtStyle = 104,
  kCityStyles = 105,
  kBarbarianArtStyle = 109,

  // Flags (page "Inface")
  kHorizontalFlagInAllEras = 10,
  // The write order puts 10 after 13 and 14 (…14, 10, 15), while the report puts it between 9 and
  // 11.
  kHorizontalFlagFromIndustrialEra = 13,
  kHorizontalFlagFromMedievalEra = 14,

  // DLL component (page "DLL") and its variant "DLL Mod"
  kDllComponent = 58,
  // List 59 has two fixed items, index 0 and 1. The report writes the selected index, which is -1
  // when none is selected.
  kDllVariantList = 59,
  // 68 to 74, 76, 79, 80 and 77 are written in that sequence, 77 after 80, followed by 126 to 129
  // and 138 in both orders.
  kFortAirCapacity = 68,
  kLimitedAirRebase = 69,
  kDefenderWithdrawal = 70,
  kOccasionalPromotions = 71,
  kGoldForDisbanding = 72,
  kSlowerDiagonalMoves = 73,
  kCommanders = 74,
  kSeaBorders = 76,
  kDamagedShipsSlower = 77,
  kForestPlanting = 79,
  kStorms = 80,
  kOnHarbourBuilt = 126,
  kNoHealingOnPromotion = 127,
  kAirBlockade = 128,
  kSlowerResearch = 129,
  kStormProbability = 138,

  // Ranged attack of the variant "RevDCM": two chains, land and sea
  kRangedCatapult = 16,
  // After 138 both orders take the land chain 16 to 20, then 60 to 65, then 22 to 26; only the
  // write order places 148 to 151 straight after 26.
  kRangedTrebuchet = 17,
  kRangedCannon = 18,
  kRangedArtillery = 19,
  kRangedMobileArtillery = 20,
  kRangedPreDreadnought = 22,
  kRangedHeavyCruiser = 23,
  kRangedAntiSubmarineShip = 24,
  kRangedBattleship = 25,
  kRangedMissileCruiser = 26,
  kRangedFrigate = 60,
  kRangedShipOfTheLine = 61,
  kRangedIronclad = 62,
  kRangedArmoredCruiser = 63,
  kRangedDestroyer = 64,
  kRangedStealthDestroyer = 65,
  kRangedRocketArtillery = 148,
  kRangedRailgunArtillery = 149,
  kRangedFutureAntiSubmarineShip = 150,
  kRangedFutureMissileCruiser = 151,
  // Its list holds "50", "32", "22", "18" at indexes 0 to 3, and the report writes the index, so
  // "22" appears as 173=2.
  kCivilizationCount = 173,

  // Future components (page "Fut")
  kNextWar = 81,
  // Both orders write this page as 81, 174, then 140 to 147, right after the RevDCM keys.
  kProtectiveDomes = 140,
  kCyborgsAndClones = 141,
  kBiologicalWeapons = 142,
  // The write order has 143 before 144 to 146, but ReadOrder reads it after 146. Checking 143
  // checks 144 when none of 144 to 146 is on, and clearing the last of them clears 143, so reading
  // 143 first would disturb them.
  kFutureLife = 143,
  kFutureAircraft = 144,
  kFutureFleet = 145,
  kFutureTroops = 146,
  kMagneticRoads = 147,
  kMechanoidAnimationOff = 174,

  // Religions (page "rel")
  kChangedReligions = 111,
  // 130 and 131 follow 125 and precede 132 in both orders, while 111 lies in the run 96 to 113.
  kStateReligionBuildings = 130,
  kStateReligionMissionaries = 131,

  // Difficulty levels and game speeds (page "Speed")
  kLevelSettler = 115,
  // 115 and 117 are the after_key values of the two fixed levels, CheckBox68 and CheckBox66, which
  // have no key of their own. 115 to 125 run in sequence in both orders, skipping 116, right after
  // 113.
  kLevelWarlord = 117,
  kLevelPrince = 118,
  kLevelMonarch = 119,
  kLevelEmperor = 120,
  kLevelImmortal = 121,
  kLevelDeity = 122,
  // 123 to 125 follow the levels directly and precede 130 in both orders.
  kSpeedBlitz = 123,
  kSpeedMarathonTwice = 124,
  kSpeedMarathonFourTimes = 125,
};

// The name of a key, for messages; empty for a number that names no option.
constexpr std::string_view OptionKeyName(int key) {
  // clang-format off
  switch (static_cast<OptionKey>(key)) {
    // The cast lets any int reach the switch, since an enum with int as its fixed underlying type
    // can hold every int value. A number without an enumerator matches no case and falls to the
    // empty return after the switch.
    case kHelicoptersOverSeaAndHills: return "kHelicoptersOverSeaAndHills";
    case kSdiInterceptPercent: return "kSdiInterceptPercent";
    case kTacticalNukeEvasionPercent: return "kTacticalNukeEvasionPercent";
    case kBarbarianSettlers: return "kBarbarianSettlers";
    case kHelicoptersOverGlaciers: return "kHelicoptersOverGlaciers";
    case kCruiseMissileEvasionPercent: return "kCruiseMissileEvasionPercent";
    case kCaptureFishingBoats: return "kCaptureFishingBoats";
    case kAxemenChopForests: return "kAxemenChopForests";
    case kCruiseMissilesObsoleteWithDrones: return "kCruiseMissilesObsoleteWithDrones";
    case kCityRuinsGoldAfterMonarchy: return "kCityRuinsGoldAfterMonarchy";
    case kCityRuinsGoldAfterScientificMethod: return "kCityRuinsGoldAfterScientificMethod";
    case kNationalWondersPerCity: return "kNationalWondersPerCity";
    case kAnimalMaxExperience: return "kAnimalMaxExperience";
    case kBarbarianMaxExperience: return "kBarbarianMaxExperience";
    case kExperienceAfterUpgrade: return "kExperienceAfterUpgrade";
    case kRandomEventProbability: return "kRandomEventProbability";
    case kDoubleBarbarianCities: return "kDoubleBarbarianCities";
    case kNoGlobalWarming: return "kNoGlobalWarming";
    case kNoMeltdowns: return "kNoMeltdowns";
    case kFootUnitsBuildForts: return "kFootUnitsBuildForts";
    case kEspionageProcess: return "kEspionageProcess";
    case kDevelopmentProcess: return "kDevelopmentProcess";
    case kJungleChoppingYieldsHammers: return "kJungleChoppingYieldsHammers";
    case kDominationPopulationPercent: return "kDominationPopulationPercent";
    case kDominationLandPercent: return "kDominationLandPercent";
    case kMinCityDistance: return "kMinCityDistance";
    case kCityAirCapacity: return "kCityAirCapacity";
    case kVoteCandidates: return "kVoteCandidates";
    case kVassalRevoltPopulationPercent: return "kVassalRevoltPopulationPercent";
    case kVassalRevoltLandPercent: return "kVassalRevoltLandPercent";
    case kJungleGrowth: return "kJungleGrowth";
    case kForestGrowth: return "kForestGrowth";
    case kMapsAndScenarios: return "kMapsAndScenarios";
    case kLargeMapSizes: return "kLargeMapSizes";
    case kAdditionalResources: return "kAdditionalResources";
    case kAdditionalCivilizations: return "kAdditionalCivilizations";
    case kEarlyUnits: return "kEarlyUnits";
    case kEarlyShips: return "kEarlyShips";
    case kPirateShips: return "kPirateShips";
    case kEarlyMedics: return "kEarlyMedics";
    case kEarlyCuirassiers: return "kEarlyCuirassiers";
    case kAnimatedLeaders: return "kAnimatedLeaders";
    case kImprovedMarines: return "kImprovedMarines";
    case kImprovedParatroopers: return "kImprovedParatroopers";
    case kImprovedSaboteurs: return "kImprovedSaboteurs";
    case kSlowHealing: return "kSlowHealing";
    case kHarbourHammers: return "kHarbourHammers";
    case kCustomsHouseFood: return "kCustomsHouseFood";
    case kMaxAirDamagePercent: return "kMaxAirDamagePercent";
    case kCannonInterceptsAircraft: return "kCannonInterceptsAircraft";
    case kPyramidsGiveGranaries: return "kPyramidsGiveGranaries";
    case kShwedagonGivesColosseums: return "kShwedagonGivesColosseums";
    case kWorkBoatsCannotExplore: return "kWorkBoatsCannotExplore";
    case kUniversalisCivics: return "kUniversalisCivics";
    case kSelectiveSubmarineAttack: return "kSelectiveSubmarineAttack";
    case kSpearmenBonusOnlyDefending: return "kSpearmenBonusOnlyDefending";
    case kMountedForestPenalty: return "kMountedForestPenalty";
    case kPavedRoads: return "kPavedRoads";
    case kSiegeCollateralReductionPercent: return "kSiegeCollateralReductionPercent";
    case kSettlementDefenceBonus: return "kSettlementDefenceBonus";
    case kShipsInterceptAircraft: return "kShipsInterceptAircraft";
    case kArmoredCarToAmphibiousTank: return "kArmoredCarToAmphibiousTank";
    case kDoubleWarshipCost: return "kDoubleWarshipCost";
    case kWeakerTransports: return "kWeakerTransports";
    case kSaboteursInterceptAircraft: return "kSaboteursInterceptAircraft";
    case kSaboteursParadrop: return "kSaboteursParadrop";
    case kEarlyVisibleStrategicResources: return "kEarlyVisibleStrategicResources";
    case kMountedCityPenalty: return "kMountedCityPenalty";
    case kImprovedMarinesCityAssault: return "kImprovedMarinesCityAssault";
    case kMarinesCityAssault: return "kMarinesCityAssault";
    case kImprovedParatroopersCityAssault: return "kImprovedParatroopersCityAssault";
    case kImprovedMarinesEnemyRoads: return "kImprovedMarinesEnemyRoads";
    case kParatroopersCityAssault: return "kParatroopersCityAssault";
    case kMountedPenaltyPercent: return "kMountedPenaltyPercent";
    case kNoImprovedMarineAndParatrooperInterception: return "kNoImprovedMarineAndParatrooperInterception";
    // The cases follow the enumerators' declaration order group by group; the MMenu group starts
    // here.
    case kMenuAndLoadingScreens: return "kMenuAndLoadingScreens";
    case kStandardIconsForReplacedModels: return "kStandardIconsForReplacedModels";
    case kLoadingScreenList: return "kLoadingScreenList";
    case kCloudlessSky: return "kCloudlessSky";
    case kStaticLeaders: return "kStaticLeaders";
    case kStaticReligionImages: return "kStaticReligionImages";
    case kStaticWonderImages: return "kStaticWonderImages";
    case kMainMenuMusic: return "kMainMenuMusic";
    case kStandardAnimationForNewModels: return "kStandardAnimationForNewModels";
    case kRussianArtStyle: return "kRussianArtStyle";
    case kAfricanArtStyle: return "kAfricanArtStyle";
    case kEuropeanArtStyle: return "kEuropeanArtStyle";
    case kSouthAmericanArtStyle: return "kSouthAmericanArtStyle";
    case kMiddleEasternArtStyle: return "kMiddleEasternArtStyle";
    case kGrecoRomanArtStyle: return "kGrecoRomanArtStyle";
    case kAsianArtStyle: return "kAsianArtStyle";
    case kMongolKazakhArtStyle: return "kMongolKazakhArtStyle";
    case kAsianShipStyle: return "kAsianShipStyle";
    case kAmericanArtStyle: return "kAmericanArtStyle";
    case kCityStyles: return "kCityStyles";
    case kBarbarianArtStyle: return "kBarbarianArtStyle";
    case kHorizontalFlagInAllEras: return "kHorizontalFlagInAllEras";
    case kHorizontalFlagFromIndustrialEra: return "kHorizontalFlagFromIndustrialEra";
    case kHorizontalFlagFromMedievalEra: return "kHorizontalFlagFromMedievalEra";
    // Each result spells the enumerator's own identifier, so OptionKeyName(58) is "kDllComponent"
    // and OptionKeyName(5) is empty.
    case kDllComponent: return "kDllComponent";
    case kDllVariantList: return "kDllVariantList";
    case kFortAirCapacity: return "kFortAirCapacity";
    case kLimitedAirRebase: return "kLimitedAirRebase";
    case kDefenderWithdrawal: return "kDefenderWithdrawal";
    case kOccasionalPromotions: return "kOccasionalPromotions";
    case kGoldForDisbanding: return "kGoldForDisbanding";
    case kSlowerDiagonalMoves: return "kSlowerDiagonalMoves";
    case kCommanders: return "kCommanders";
    case kSeaBorders: return "kSeaBorders";
    case kDamagedShipsSlower: return "kDamagedShipsSlower";
    case kForestPlanting: return "kForestPlanting";
    case kStorms: return "kStorms";
    case kOnHarbourBuilt: return "kOnHarbourBuilt";
    case kNoHealingOnPromotion: return "kNoHealingOnPromotion";
    case kAirBlockade: return "kAirBlockade";
    case kSlowerResearch: return "kSlowerResearch";
    case kStormProbability: return "kStormProbability";
    case kRangedCatapult: return "kRangedCatapult";
    case kRangedTrebuchet: return "kRangedTrebuchet";
    case kRangedCannon: return "kRangedCannon";
    case kRangedArtillery: return "kRangedArtillery";
    case kRangedMobileArtillery: return "kRangedMobileArtillery";
    case kRangedPreDreadnought: return "kRangedPreDreadnought";
    case kRangedHeavyCruiser: return "kRangedHeavyCruiser";
    case kRangedAntiSubmarineShip: return "kRangedAntiSubmarineShip";
    case kRangedBattleship: return "kRangedBattleship";
    case kRangedMissileCruiser: return "kRangedMissileCruiser";
    case kRangedFrigate: return "kRangedFrigate";
    case kRangedShipOfTheLine: return "kRangedShipOfTheLine";
    case kRangedIronclad: return "kRangedIronclad";
    case kRangedArmoredCruiser: return "kRangedArmoredCruiser";
    case kRangedDestroyer: return "kRangedDestroyer";
    case kRangedStealthDestroyer: return "kRangedStealthDestroyer";
    case kRangedRocketArtillery: return "kRangedRocketArtillery";
    case kRangedRailgunArtillery: return "kRangedRailgunArtillery";
    case kRangedFutureAntiSubmarineShip: return "kRangedFutureAntiSubmarineShip";
    case kRangedFutureMissileCruiser: return "kRangedFutureMissileCruiser";
    case kCivilizationCount: return "kCivilizationCount";
    case kNextWar: return "kNextWar";
    case kProtectiveDomes: return "kProtectiveDomes";
    case kCyborgsAndClones: return "kCyborgsAndClones";
    case kBiologicalWeapons: return "kBiologicalWeapons";
    case kFutureLife: return "kFutureLife";
    case kFutureAircraft: return "kFutureAircraft";
    case kFutureFleet: return "kFutureFleet";
    case kFutureTroops: return "kFutureTroops";
    case kMagneticRoads: return "kMagneticRoads";
    case kMechanoidAnimationOff: return "kMechanoidAnimationOff";
    case kChangedReligions: return "kChangedReligions";
    case kStateReligionBuildings: return "kStateReligionBuildings";
    case kStateReligionMissionaries: return "kStateReligionMissionaries";
    case kLevelSettler: return "kLevelSettler";
    case kLevelWarlord: return "kLevelWarlord";
    case kLevelPrince: return "kLevelPrince";
    case kLevelMonarch: return "kLevelMonarch";
    case kLevelEmperor: return "kLevelEmperor";
    case kLevelImmortal: return "kLevelImmortal";
    case kLevelDeity: return "kLevelDeity";
    case kSpeedBlitz: return "kSpeedBlitz";
    case kSpeedMarathonTwice: return "kSpeedMarathonTwice";
    // The last enumerator; after it only unnamed numbers remain, and they reach the empty return.
    case kSpeedMarathonFourTimes: return "kSpeedMarathonFourTimes";
  }
  // clang-format on
  return {};
}

}  // namespace config::option_keys
