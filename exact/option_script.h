// The UI script of a component (Exact.ini): a line script of blocks, each a keyword line followed
// by the block's lines (ID, English and Russian captions, and for value editors minimum, maximum
// and default). Lines beginning with "//" or two backslashes are comments; blank lines are
// skipped; "{END_SCRIPT}" ends the script.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/component.h"
#include "exact/component_folder.h"

namespace exact {

// Whether the script is well-formed: the order of the blocks, every block complete, numbers where
// numbers belong, every ID unique (without ASCII case) and a single safe name, a top-level ID a
// number, and a value editor's folder ID_<id> present in the component's folder. nullopt when it is
// valid, else what is wrong (for the log; the user sees the component's warning).
std::optional<std::string> ScriptProblem(std::string_view script, const ComponentFolder& folder);

struct InterpretedScript {
  std::vector<ScriptRow> rows;
  // What stopped the interpretation (a hint entry without its two lines, an unreadable side
  // file); the rows before it stay.
  std::optional<std::string> problem;
};

// The rows of a valid script, refined by the side files of the component's folder (Hints.ini,
// Depend_groups.ini, Combobox_list.ini, Alignment.ini, and per value editor ID_<id>/Increment.ini).
// Whether an option has a screenshot is asked only when its row is shown (HasScreenshot).
InterpretedScript InterpretScript(std::string_view script, const ComponentFolder& folder);

// The option has a screenshot: ID_<id>/screenshot.jpg.
inline bool HasScreenshot(const ComponentFolder& folder, std::string_view id) {
  return !folder.File("ID_" + std::string(id) + "/screenshot.jpg").empty();
}

// A caption as shown: runs of '&' collapsed to one, then every '&' doubled.
std::string NormaliseCaption(std::string_view caption);

// An ID (or a component folder name) that may name a folder and a configuration key: not empty,
// no path separator, drive mark, '=' or control character, not "." or "..", no surrounding blanks.
bool IsSafeName(std::string_view name);

}  // namespace exact
