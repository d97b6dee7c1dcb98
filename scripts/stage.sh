#!/usr/bin/env bash
# Makes an installed copy of the configurator on the embedded data, under build/run/:
#   build/run/Vornak.TQ/        the program folder (the binary, DATA, Language, Settings, Resource
#                               with the checking program DuviRoradUD2, Config)
#   build/run/game/Beyond the Sword/   the sample game folder, with Civ4BeyondSword.exe, Mods and
#                                      the game's own XML files of data/game/Beyond the Sword
#   build/run/game/My Games/Beyond the Sword/   the game's settings folder
# The program writes only there, never into the source tree. DATA takes every sample file that is
# new or newer than its copy (what a pack installed there stays); the settings are written once;
# --fresh starts over.
set -euo pipefail
cd "$(dirname "$0")/.."

run=build/run
if [ "${1:-}" = "--fresh" ]; then
  rm -rf "$run"
fi
program="$run/Vornak.TQ"
game="$run/game/Beyond the Sword"
game_settings="$run/game/My Games/Beyond the Sword"

mkdir -p "$program" "$game/Mods" "$game_settings"
cp build/apps/vornak/Vornak.TQ "$program/"
# The checking program of the update checks, where the configurator starts it.
mkdir -p "$program/Resource"
cp build/apps/DuviRoradUD2/DuviRoradUD2 "$program/Resource/"
mkdir -p "$program/DATA"
cp -r -u data/DATA/. "$program/DATA/"
# The language folders: the packs, their help pages and the support window's banners.
mkdir -p "$program/Language"
cp -r -u data/Language/. "$program/Language/"
cp -n "data/game/My Games/Beyond the Sword/CivilizationIV.ini" "$game_settings/" 2>/dev/null || true
# The sample game's own files (invented XML files and schemas that the mods refer to and are
# checked against), laid over the game folder as they are.
cp -r "data/game/Beyond the Sword/." "$game/"
./build/tools/pe_writer/make-version-exe "$game/Civ4BeyondSword.exe" "3, 1, 9, 0, (128100)"

settings="$program/Settings/Vornak.ini"
if [ ! -f "$settings" ]; then
  mkdir -p "$program/Settings"
  printf '[Main]\r\nFile=<Vornak Settings File>\r\nVersion=01.00\r\nProgramVersion=1.5.0.2k.lang\r\n[Settings]\r\nAutoConfig=1\r\nInfoLang=1\r\nPatchToGameDir=%s/\r\nPatchToSettingsDir=%s\r\nNifSkopePatch=\r\n' \
    "$(realpath "$game")" "$(realpath "$game_settings")" > "$settings"
fi
echo "stage: program folder $(realpath "$program")"
echo "stage: game folder    $(realpath "$game")"
