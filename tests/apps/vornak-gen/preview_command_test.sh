#!/usr/bin/env bash
# End-to-end tests of `vornak-gen preview`: the built program starts the stand-in viewer on the
# sample models of a copy of the embedded data, found through the settings, the ".nif"
# association or PATH, and the stand-in records exactly what it received.
#   preview_command_test.sh VORNAK_GEN DATA STAND_IN_VIEWER
set -euo pipefail
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$(cd "$2" && pwd)
stand_in=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
source "$(dirname "${BASH_SOURCE[0]}")/script_support.sh"

program=$work/Program
mkdir -p "$program" "$work/bin" "$work/tools"
cp -r "$data" "$program/DATA"
cp "$stand_in" "$work/bin/nifskope"
cp "$stand_in" "$work/tools/NifSkope"
export VORNAK_VIEWER_RECORD=$work/record
export PATH=$work/bin:/usr/bin:/bin

# record_is WORD...: the stand-in was started in WORD 1 with the other words as its arguments.
record_is() {
  local waited=0
  while [ ! -f "$VORNAK_VIEWER_RECORD" ] && [ $waited -lt 200 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
  local expected actual
  expected=$(printf '%s\0' "$@" | od -c)
  actual=$(od -c <"$VORNAK_VIEWER_RECORD" 2>/dev/null || true)
  [ "$expected" = "$actual" ] || fail "the viewer got other arguments than: $*"
  rm -f "$VORNAK_VIEWER_RECORD"
}

# Found in PATH: a model of its own with a Cyrillic name, one with blanks, and a reused model.
model=$program/DATA/Change/AV_Fighter/Ястреб/Model
run 0 preview AV_Fighter Ястреб --kind change --program "$program"
record_is "$model" "$model/Yastreb.nif"
expect_line out.txt "started: $work/bin/nifskope '$model/Yastreb.nif'"
model="$program/DATA/Change/TR_tank/My Tank-2/Model"
run 0 preview TR_Heavy_Tank "Heavy-Tank 2" --program "$program"
record_is "$model" "$model/MyTank2.nif"

# The program settings come first, then the association, then PATH.
mkdir -p "$program/Settings"
printf '[Settings]\r\nNifSkopePatch=%s\r\n' "$work/tools/NifSkope" >"$program/Settings/Vornak.ini"
run 0 preview AV_Biplane Spare --program "$program"
model=$program/DATA/New/AV_Biplane/Sopwith/model
record_is "$model" "$model/Sopwith.nif"
expect_line out.txt "started: $work/tools/NifSkope $model/Sopwith.nif"
printf '[Settings]\r\nNifSkopePatch=%s\r\n' "$work/gone/NifSkope" >"$program/Settings/Vornak.ini"
printf '[HKEY_CLASSES_ROOT\\.nif\\shell\\open\\command]\r\n@="\\"%s\\" \\"%%1\\""\r\n' \
  "$work/tools/NifSkope" >"$OSTREL_REGISTRY"
run 0 preview AV_Biplane Sopwith --program "$program"
record_is "$model" "$model/Sopwith.nif"
expect_line out.txt "started: $work/tools/NifSkope"
rm -f "$OSTREL_REGISTRY"

# Nothing to preview, and no viewer: a clear message and status 1, nothing started.
run 1 preview Navy_repair_ship Standard --program "$program"
expect_line err.txt "the game's own models"
run 1 preview TR_Heavy_Tank Outside --program "$program"
expect_line err.txt "outside the data folder"
run 1 preview TR_tank "Broken Tank" --kind change --program "$program"
expect_line err.txt "Broken.nif is missing"
run 1 preview AV_Biplane Nothing --program "$program"
expect_line err.txt "no model AV_Biplane/Nothing"
PATH=/usr/bin:/bin run 1 preview AV_Biplane Sopwith --program "$program"
expect_line err.txt "не найдена"
chmod -x "$work/tools/NifSkope"
printf '[Settings]\r\nNifSkopePatch=%s\r\n' "$work/tools/NifSkope" >"$program/Settings/Vornak.ini"
run 1 preview AV_Biplane Sopwith --program "$program"
expect_line err.txt "could not be started"
[ ! -f "$VORNAK_VIEWER_RECORD" ] || fail "a viewer was started although the command failed"

run 2 preview AV_Biplane ../../secret --program "$program"
run 2 preview AV_Biplane
run 2 preview AV_Biplane Sopwith --kind other
expect_line err.txt 'usage: vornak-gen preview'

finish "vornak-gen preview"
