#!/usr/bin/env bash
# The game as a player on Linux has it: in the second of two Steam libraries, with its Proton
# prefix, and another copy in a Wine prefix. `vornak-gen detect` lists both in the search order and
# says which it takes; `vornak-gen generate` without --game writes into the Steam game's Mods
# folder and its launcher starts the game through Steam with the mod. Broken Steam files are
# skipped with a note. Nothing found is a non-zero status that names the places searched.
#   steam_game_test.sh VORNAK_GEN MAKE_VERSION_EXE DATA CONFIG
set -euo pipefail
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
make_exe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
data=$(cd "$3" && pwd)
config=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
source "$(dirname "${BASH_SOURCE[0]}")/script_support.sh"
unset WINEPREFIX

cp -r "$data" "$work/DATA"
mkdir -p "$work/program" "$work/desktop"
generate=(generate --program "$work/program" --data "$work/DATA" --config "$config"
  --desktop "$work/desktop" --name "Steam Mod" --yes)

run 1 "${generate[@]}"
expect_line err.txt "no game found; searched the settings file"
expect_line err.txt "Steam $HOME/.local/share/Steam (no such folder)"
run 1 detect --program "$work/program"
expect_line out.txt "no game found"
expect_line out.txt "Steam $HOME/.local/share/Steam (no such folder)"
expect_line out.txt "Wine prefix $HOME/.wine (no system.reg)"

steam=$HOME/.local/share/Steam
library=$work/disk2/SteamLibrary
installdir="Sid Meier's Civilization IV Beyond the Sword"
game="$library/steamapps/common/$installdir/Beyond the Sword"
mkdir -p "$steam/steamapps" "$game/Mods" "$library/steamapps"
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' \
  "$steam" "$library" >"$steam/steamapps/libraryfolders.vdf"
printf '"AppState"\n{\n\t"appid"\t\t"8800"\n\t"installdir"\t\t"%s"\n}\n' "$installdir" \
  >"$library/steamapps/appmanifest_8800.acf"
"$make_exe" "$game/Civ4BeyondSword.exe" "3, 1, 9, 0, (128100)"
# The game's own XML files, so that the mod check at the end of a run finds what the mod names.
cp -r "$data/../game/Beyond the Sword/." "$game/"
settings="$library/steamapps/compatdata/8800/pfx/drive_c/users/steamuser/Documents/My Games/Beyond the Sword"
mkdir -p "$settings"
: >"$settings/CivilizationIV.ini"
# A Wine copy, found after the Steam one; and a broken manifest in Steam's own library.
prefix=$HOME/.wine
mkdir -p "$prefix/drive_c/BtS"
"$make_exe" "$prefix/drive_c/BtS/Civ4BeyondSword.exe" "3, 1, 7, 0, (128100)"
printf 'WINE REGISTRY Version 2\n\n[Software\\\\Wow6432Node\\\\Firaxis Games\\\\Sid Meier'"'"'s Civilization 4 - Beyond the Sword] 1\n"INSTALLDIR"="C:\\\\BtS"\n' \
  >"$prefix/system.reg"
printf '"AppState" { "installdir" ' >"$steam/steamapps/appmanifest_8800.acf"

run 0 detect --program "$work/program"
expect_line out.txt "found 2 games:"
expect_line out.txt "1. $game"
expect_line out.txt "from:     Steam ($library)"
expect_line out.txt "version:  3.1.9.0.(128100)"
expect_line out.txt "settings: $settings"
expect_line out.txt "2. $prefix/drive_c/BtS"
expect_line out.txt "from:     Wine ($prefix)"
expect_line out.txt "skipped: $steam/steamapps/appmanifest_8800.acf"
expect_line out.txt "the configurator uses the first: $game (Steam)"

run 0 "${generate[@]}"
expect_line out.txt "several games found (vornak-gen detect lists them); using the first: $game (Steam, $library)"
expect_line out.txt "the mod is in $game/Mods/Steam Mod"
[ -f "$game/Mods/Steam Mod/Steam Mod.ini" ] || fail "no mod in the Steam game's Mods folder"
expect_line "$work/desktop/Steam Mod.desktop" 'Exec=steam -applaunch 8800 "mod=\\"Mods\\\\Steam Mod\\""'

finish steam_game_test
