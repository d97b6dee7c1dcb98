#!/usr/bin/env bash
# The main job on the embedded data: sets up, builds, makes the installed copy with the sample
# game (scripts/stage.sh), generates a mod from a sample configuration (data/configs/Sample.vkm
# unless another is given) into the sample game's Mods folder, and shows where it went and what
# it holds.
#   ./scripts/run-main.sh [CONFIGURATION.vkm]
# The window is one command away: ./scripts/run-window.sh
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-data/configs/Sample.vkm}

./scripts/setup.sh
./scripts/build.sh
./scripts/stage.sh
run=build/run
mkdir -p "$run/Desktop"
output=$(mktemp)
trap 'rm -f "$output"' EXIT
./build/apps/vornak-gen/vornak-gen generate --program "$run/Vornak.TQ" \
  --config "$config" --desktop "$run/Desktop" --yes | tee "$output"
mod=$(sed -n 's/^the mod is in //p' "$output" | tail -1)
name=$(basename "$mod")
echo
echo "run-main: the mod is in $(realpath "$mod")"
echo "run-main: its description file:"
tr -d '\r' < "$mod/$name.ini" | sed 's/^/    /' | head -8
echo "    ..."
echo "run-main: its launcher: $(realpath "$run/Desktop")/$name.desktop"
