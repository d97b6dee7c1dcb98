#!/usr/bin/env bash
# End-to-end tests of the language packs in vornak-gen: the pack check of the embedded English
# pack and of a broken copy of it, and a generation in English whose check texts come from the
# pack.
#   lang_command_test.sh VORNAK_GEN DATA_ROOT CONFIG
set -euo pipefail
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$2" && pwd)
config=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
source "$(dirname "${BASH_SOURCE[0]}")/script_support.sh"

program=$work/program
mkdir -p "$program"
cp -r "$root/DATA" "$program/DATA"
cp -r "$root/Language" "$program/Language"

# The embedded English pack is complete.
run 0 lang-check "$program/Language/English"
expect_line out.txt "the pack is complete"
# The Ukrainian pack falls back to English for what it leaves out: nothing shows in Russian.
run 1 lang-check "$program/Language/Ukrainian"
expect_line out.txt "shown from the English pack"
if grep -q "shown in Russian" "$work/out.txt"; then fail "Ukrainian leaves texts in Russian"; fi

# A broken pack: every finding is listed, and the missing entries come out as pack lines.
cp -r "$program/Language/English" "$program/Language/Broken"
mv "$program/Language/Broken/English.txt" "$program/Language/Broken/Broken.txt"
sed -i 's/^Program settings\.\.\.\r$/Program settings %s\r/' "$program/Language/Broken/Broken.txt"
printf '[|TForm3|]\r\n<|Label99|>\r\nx\r\n<|Label1\r\n[|TFormGone|]\r\n' \
  >>"$program/Language/Broken/Broken.txt"
rm "$program/Language/Broken/ULanguage.txt"
run 1 lang-check --missing "$work/missing.txt" "$program/Language/Broken"
expect_line out.txt "Broken.txt:"
expect_line out.txt "[|TForm3|] <|Label99|> names no control"
expect_line out.txt "[|TFormGone|] names no window"
expect_line out.txt "[|TForm3|] <|TForm3|> has placeholders \"%s\""
expect_line out.txt "[|TUFrameUProcedures|] <|MsgSErrorCaption|>"
expect_line missing.txt "[|TUFrameUProcedures|]"
run 2 lang-check "$work/nowhere"

# Generating in English: the findings of the checks read English.
game=$work/game
mkdir -p "$game/Mods" "$work/desktop"
run 1 generate --program "$program" --game "$work/no-game" --desktop "$work/desktop" \
  --config "$config" --lang English --yes
expect_line out.txt "Errors were found in the settings; correct them before generating:"
expect_line out.txt "The path to the Civilization 4 folder is wrong"

finish "vornak-gen lang-check and generate --lang"
