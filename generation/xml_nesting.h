// A light check of the mod's game files between the steps that put data into them: the element
// tags of the document must nest (every end tag closes the element open last, and nothing stays
// open). It reads the text as the game's files are written, one tag after another, and does not
// validate anything else; the steps use it to refuse a pack file that would break the document.
#pragma once

#include <optional>
#include <string>

#include "generation/stage_context.h"
#include "xmlengine/document.h"

namespace generation {

// What breaks the nesting first ("</X> closes <Y> on line N", "<X> is not closed"), or nothing.
std::optional<std::string> NestingProblem(const xmlengine::Document& document);

// After a step put the data file `source` into `file`: when the step broke a document that nested
// before it, the file goes back to `before` and the run's report says why. False then.
bool KeepNesting(StageContext& context, OpenGameFile& file, const xmlengine::Document& before,
                 std::string_view source, std::string_view target);

}  // namespace generation
