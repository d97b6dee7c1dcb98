// A quick test of a game file's markup after an edit: every element closed in order, one root.
// It reads tags only (comments, processing instructions, declarations and CDATA skipped; quoted
// attribute values may hold '>'), which is what a patch's lines can break.
#pragma once

#include <string>

#include "xmlengine/document.h"

namespace generation {

// Empty when the document's elements nest and close; else what is wrong, with its line.
std::string MarkupProblem(const xmlengine::Document& document);

}  // namespace generation
