#!/usr/bin/env bash
# The installed copy: `cmake --install` into a temporary prefix, the program folder made
# read-only, then the installed vornak-gen run headless with HOME in a temporary folder. Every
# run must leave the installed tree exactly as it was (root ignores permissions, so the tree is
# compared before and after rather than trusted to refuse) and write into the per-user folder,
# packs included.
#   install_test.sh BUILD_DIR CONFIG MAKE_VERSION_EXE
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
config=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
make_exe=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
source "$(dirname "${BASH_SOURCE[0]}")/../apps/vornak-gen/script_support.sh"

prefix=$work/prefix
run_program 0 cmake --install "$build" --prefix "$prefix"
program=$prefix/lib/vornak-tq
for file in Vornak.TQ vornak-gen vornak-gen-qt Packrane.TQ DATA/XML; do
  [ -e "$program/$file" ] || fail "the install lacks $file"
done
for link in vornak-tq vornak-gen packrane-tq; do
  [ -x "$prefix/bin/$link" ] || fail "the install lacks bin/$link"
done
entry=$prefix/share/applications/vornak-tq.desktop
expect_line "$entry" "Exec=\"$program/Vornak.TQ\""
expect_line "$entry" "Icon=vornak-tq"
[ -f "$prefix/share/icons/hicolor/scalable/apps/vornak-tq.svg" ] || fail "no icon installed"

chmod -R a-w "$program"
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort); }
snapshot >"$work/before.txt"

# The start-up through the command on the PATH: the per-user folder is in force.
bin=$prefix/bin/vornak-gen
run 0 startup
expect_line out.txt "program folder:  $program"
expect_line out.txt "(in force)"
per_user=$(sed -n 's/^  per-user folder: \(.*\) (in force)$/\1/p' "$work/out.txt")
[ -f "$per_user/Resource/Packages.ini" ] || fail "the package list is not in the per-user folder"

# A generation with the installed data into a game of its own.
game=$work/game
mkdir -p "$game/Mods" "$work/settings" "$work/desktop"
"$make_exe" "$game/Civ4BeyondSword.exe" "3, 1, 9, 0, (128100)"
# The game's own XML files, so that the mod check at the end of a run finds what the mod names.
cp -r "$source_dir/data/game/Beyond the Sword/." "$game/"
: >"$work/settings/CivilizationIV.ini"
# The program settings of a read-only copy are the per-user folder's: they name the game.
printf '[Main]\r\nFile=<Vornak Settings File>\r\n[Settings]\r\nAutoConfig=1\r\nInfoLang=0\r\nPatchToGameDir=%s/\r\nPatchToSettingsDir=%s\r\nNifSkopePatch=\r\n' \
  "$game" "$work/settings" >"$per_user/Vornak.ini"
run 0 detect
expect_line out.txt "settings file $per_user/Vornak.ini"
expect_line out.txt "the configurator uses the first: $game (settings file)"
run 0 generate --config "$config" --desktop "$work/desktop" --name "Installed" --yes
[ -f "$game/Mods/Installed/Installed.ini" ] || fail "the installed copy made no mod"

[ -d "$per_user/DATA/XML" ] ||
  fail "the read-only copy works on no per-user copy of its data"

# A pack for the read-only copy goes into its per-user folder, the data copy the configurator
# works on.
cp -r "$source_dir/data/packs/sample-loadingscreens" "$work/pack"
cp "$program/Packrane.TQ" "$work/pack/Packrane.TQ"
chmod u+w "$work/pack/Packrane.TQ"
run_program 0 "$work/pack/Packrane.TQ" --silent --target "$program"
expect_line out.txt "Result: installed into $program (its files in $per_user)"
[ -f "$per_user/DATA/Components/Sample LoadingScreens 1.0/DATA/Art/Interface/Screens/LoadingScreens/SampleDawn.dds" ] ||
  { fail "the pack did not go into the per-user data copy"; sed 's/^/  | /' "$work/out.txt"; }

snapshot >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/diff.txt" ||
  { fail "a run wrote into the installed tree"; sed 's/^/  | /' "$work/diff.txt"; }
chmod -R u+w "$prefix"
finish install_test
