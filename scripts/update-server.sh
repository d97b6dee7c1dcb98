#!/usr/bin/env bash
# Serves the sample update server (data/update-server: a newer version and a list of components)
# on this computer and points the staged copy (scripts/stage.sh) at it through
# Settings/Updates.ini, so that the configurator's checks run end to end through the checking
# program. Stop it with Ctrl+C; --off points the copy back at the default server.
#   ./scripts/update-server.sh [PORT]      (8765 unless given)
#   ./scripts/update-server.sh --off
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/run/Vornak.TQ
settings="$program/Settings/Updates.ini"
if [ ! -d "$program" ]; then
  echo "update-server: stage the program first (./scripts/stage.sh)" >&2
  exit 1
fi
if [ "${1:-}" = "--off" ]; then
  rm -f "$settings"
  echo "update-server: $program asks the default server again"
  exit 0
fi
port=${1:-8765}
mkdir -p "$program/Settings"
printf '[Server]\r\nBase=http://127.0.0.1:%s\r\nTimeoutSeconds=10\r\nRetries=1\r\n' "$port" > "$settings"
# Make the next start check at once: forget the last checks and what they left.
rm -f "$program/Settings/"VKNewVersion150_* "$program/Settings/"VKAutoC150*
echo "update-server: serving data/update-server on http://127.0.0.1:$port for $program"
exec python3 -m http.server --bind 127.0.0.1 --directory data/update-server "$port"
