// Fragment files of the data folder put into the mod's open game files: a whole small file takes
// the place of one line in every selected record. The fragment repeats that line at its top, so its
// other lines land after it; the packs bring their new records this way, closing the record they
// were put into and opening their own.
#pragma once

#include <string_view>

#include "generation/stage_context.h"
#include "xmlengine/key_index.h"

namespace generation {

struct DataFragment {
  std::string_view fragment;    // the fragment file, relative to the data folder ("XML\...\X.ini")
  std::string_view target;      // the game file of the mod ("Assets\XML\...\X.xml")
  std::string_view base;        // its base in the data folder, used when the mod has no copy yet
  xmlengine::KeyKind key_kind;  // how the target's records are keyed
  std::string_view after_line;  // the line the fragment replaces (ASCII case ignored)
  std::string_view record_key;  // the records whose key line contains it (ASCII case ignored)
};

// Puts the fragment into the target. A missing fragment is a missing source of the run and leaves
// the target alone; a fragment that found no record or no line is listed as a miss of the target.
// A record type the fragment brings that the target already holds is reported as a problem by
// name (the game would meet the type twice); the fragment goes in all the same, since its other
// records may be needed. A fragment that would leave the file's tags badly nested is left out and
// reported. False when the fragment was not put in.
bool InsertDataFragment(StageContext& context, const DataFragment& fragment);

}  // namespace generation
