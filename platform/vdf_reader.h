// A reader of the text key-value format of Steam's own files (libraryfolders.vdf, appmanifest
// .acf): quoted or bare keys, each followed by a quoted or bare value or by a block in braces.
// Only what the game search needs is kept: keys, texts and nested blocks, in file order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct VdfNode {
  std::string key;
  std::string value;              // a text entry's value; empty for a block
  std::vector<VdfNode> children;  // a block's entries in file order
  bool block = false;

  // The first entry of the block with this key (ASCII case ignored), or nullptr.
  const VdfNode* Child(std::string_view child_key) const;
  // The text value of the first text entry with this key.
  std::optional<std::string> Text(std::string_view child_key) const;
};

struct VdfDocument {
  // The file's top-level entries; a file cut short keeps what was read before the fault.
  VdfNode root;
  // Empty when the whole text was read; else what was wrong and where (line number).
  std::string problem;
};

// Never throws on bad input: unbalanced braces, a key without a value, an unterminated string or
// nesting deeper than a real file's end the reading with a problem.
VdfDocument ParseVdf(std::string_view text);

}  // namespace platform
