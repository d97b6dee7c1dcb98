// One edit of a line inside the selected records of a document: the rule edits of the game files
// are lists of these. Unlike the designed ReplaceInRecords, an edit only touches a line that holds
// exactly what it looks for (one whole element, or the whole old line), so a line that holds more
// than that is never cut in half and a file that was well-formed stays so; what it cannot find it
// leaves alone and counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "xmlengine/document.h"
#include "xmlengine/key_index.h"

namespace xmlengine {

struct LineEdit {
  // The text a key line contains ("<Type>FEATURE_JUNGLE</Type>"), ASCII case ignored.
  std::string record_key;
  bool first_record_only = true;
  // An opening tag alone ("<iGrowth>") finds the first line that is one whole element of that tag
  // ("<iGrowth>16</iGrowth>" or "<iGrowth/>"); any other text finds the first line that, without
  // its leading and trailing blanks, is that text. ASCII case is ignored either way.
  std::string search;
  // The line's new text; "\r\n" in it starts further lines. Empty: the line is taken out.
  std::string replacement;
  // The found line stays as it is and the replacement's lines follow it.
  bool keep_line = false;
};

struct LineEditResult {
  size_t records = 0;  // records the key selected
  size_t changed = 0;  // records whose line was replaced
  // Nothing was found to change: no record, or a selected record without the line.
  bool missed() const { return records == 0 || changed < records; }
};

// Applies the edit on the document; `index` is its key index, kept in step with the lines added.
LineEditResult ApplyLineEdit(Document& document, KeyIndex& index, const LineEdit& edit);

// The first line of [from, to) that the search text of a LineEdit finds (the last one with
// `last`); Document::npos if none.
size_t FindEditLine(const Document& document, std::string_view search, size_t from, size_t to,
                    bool last = false);

}  // namespace xmlengine
