/*
 * Keeps the line numbers of a document's key lines and answers substring queries on those lines
 * through a cache. Shifts wait in a Fenwick tree that Line adds in and ApplyShifts writes out. The
 * cache holds, per entry, a fingerprint and a copy of its line, plus a token table addressed by
 * open hashing. ReplaceAndShift and BlankLines keep the cache in step by marking the entries on
 * edited lines as loose; every other change, and any document change seen by Sync, sets the cache
 * aside until Validate rebuilds it. NextKeyLineContaining narrows its candidates to the rarest
 * token's entries merged with the loose ones.
 */
#include "xmlengine/key_index.h"

#include <algorithm>

#include "xmlengine/document.h"

namespace xmlengine {
namespace {

// Repeated scans of an index whose cache was set aside rebuild it at the third.
constexpr unsigned kScansBeforeRebuild = 2;

// The home slot of a token in a table of `capacity` (a power of two) slots.
size_t SlotOf(uint64_t token, size_t capacity) {
  // Multiplies to mix the token, keeps the product's bits from bit 32 up, and masks them to the
  // table size. With 16 slots this is bits 32 to 35.
  return static_cast<size_t>((token * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
}

}  // namespace

std::string_view KeyTag(KeyKind kind) {
  switch (kind) {
    case KeyKind::kClass:
      return "<class>";
    case KeyKind::kType:
      return "<type>";
    case KeyKind::kBuildingClass:
      return "<buildingclass>";
    case KeyKind::kScriptId:
      return "<scriptid>";
    case KeyKind::kTag:
      return "<tag>";
  }
  // Reached only for a value outside the enumerators.
  return "<type>";
}

std::optional<KeyKind> KeyKindFromNumber(int64_t number) {
  if (number < 0 || number > 4) return std::nullopt;
  return static_cast<KeyKind>(number);
}

void KeyIndex::Clear() {
  lines_.clear();
  shifts_.clear();
  Invalidate();
}

void KeyIndex::Assign(std::vector<int64_t> lines) {
  lines_ = std::move(lines);
  shifts_.clear();
  Invalidate();
}

int64_t KeyIndex::Line(size_t entry) const {
  int64_t line = lines_[entry];
  if (!shifts_.empty()) {
    // Fenwick prefix sum: k starts at entry + 1 and drops its lowest set bit at each step. Entry 5
    // reads shifts_[6] and shifts_[4], which together sum every shift whose `from` is at most 5.
    for (size_t k = entry + 1; k > 0; k &= k - 1) line += shifts_[k];
  }
  return line;
}

void KeyIndex::AddShift(size_t from, int64_t delta) {
  const size_t n = lines_.size();
  if (delta == 0 || from >= n) return;
  if (shifts_.empty()) shifts_.assign(n + 1, 0);
  // Point update at from + 1, climbing by the lowest set bit (~k + 1 is -k). Example: n = 8, from
  // = 2 touches shifts_[3], [4] and [8], so Line(2) and later entries gain delta while Line(1)
  // does not.
  for (size_t k = from + 1; k <= n; k += k & (~k + 1)) shifts_[k] += delta;
}

void KeyIndex::ApplyShifts() const {
  if (shifts_.empty()) return;
  for (size_t i = lines_.size(); i-- > 0;) lines_[i] = Line(i);
  shifts_.clear();
}

size_t KeyIndex::LowerBound(size_t from, size_t to, int64_t line) const {
  while (from < to) {
    const size_t middle = from + (to - from) / 2;
    if (Line(middle) < line) {
      from = middle + 1;
    } else {
      to = middle;
    }
  }
  return from;
}

size_t KeyIndex::LowerBoundNear(size_t hint, int64_t line) const {
  const size_t n = lines_.size();
  hint = std::min(hint, n);
  if (hint < n && Line(hint) < line) {
    // Upwards in doubling steps; the entry before `from` is less than `line`.
    size_t from = hint + 1;
    // Gallops up with probes at from, from + 1, from + 3, from + 7, and so on. The first probe not
    // below `line` bounds a binary search over the gap before it, and LowerBound returns the probe
    // itself when the gap holds nothing.
    for (size_t step = 1; from < n; step *= 2) {
      const size_t probe = std::min(from + step - 1, n - 1);
      if (Line(probe) >= line) return LowerBound(from, probe, line);
      from = probe + 1;
    }
    return n;
  }
  // Downwards; entry `to` is not less than `line` (or is the end).
  size_t to = hint;
  for (size_t step = 1; to > 0; step *= 2) {
    const size_t probe = to > step ? to - step : 0;
    // The probe is below `line`, so the answer lies in (probe, to]. LowerBound(probe + 1, to)
    // yields `to` when nothing earlier qualifies.
    if (Line(probe) < line) return LowerBound(probe + 1, to, line);
    to = probe;
  }
  return 0;
}

void KeyIndex::Build(const Document& document, KeyKind kind) {
  lines_.clear();
  shifts_.clear();
  prints_.clear();
  key_texts_.clear();
  key_text_ends_.clear();
  tokens_.clear();
  const Needle tag(KeyTag(kind));
  document.ForEachContaining(tag, 0, document.size(), [&](size_t n) {
    const std::string_view line = document.line(n);
    const auto entry = static_cast<uint32_t>(lines_.size());
    lines_.push_back(static_cast<int64_t>(n));
    prints_.push_back(Fingerprint::Of(line));
    AddKeyText(line);
    ForEachToken(line, [&](uint64_t token, size_t, size_t) { tokens_.emplace_back(token, entry); });
    return true;
  });
  IndexTokens();
  loose_flags_.assign(lines_.size(), 0);
  loose_.clear();
  sorted_ = true;
  valid_ = true;
  scans_while_invalid_ = 0;
  document_id_ = document.id();
  document_revision_ = document.revision();
}

void KeyIndex::Shift(int64_t delta, int64_t position) {
  if (delta == 0) return;
  // A negative position shifts from entry 0; otherwise the shift starts at the entry after
  // `position`. The cache is set aside because the entries changed outside a followed edit.
  AddShift(position < 0 ? 0 : static_cast<size_t>(position) + 1, delta);
  Invalidate();
}

void KeyIndex::Insert(int64_t line) {
  // The designed rule is "the first entry greater than n", which a linear search keeps even for an
  // index whose entries are no longer ascending.
  ApplyShifts();
  const auto first_greater =
      std::find_if(lines_.begin(), lines_.end(), [line](int64_t entry) { return entry > line; });
  if (first_greater == lines_.end()) return;
  lines_.insert(first_greater, line);
  Invalidate();
}

size_t KeyIndex::InsertLines(Document& document, size_t before, std::string_view text,
                             KeyKind kind) {
  ApplyShifts();
  if (!std::is_sorted(lines_.begin(), lines_.end())) {
    // Not an index Build made: it is made anew.
    const size_t inserted = document.Insert(before, text);
    Build(document, kind);
    return inserted;
  }
  const size_t inserted = document.Insert(before, text);
  const auto first_moved = static_cast<size_t>(
      std::lower_bound(lines_.begin(), lines_.end(), static_cast<int64_t>(before)) -
      lines_.begin());
  for (size_t i = first_moved; i < lines_.size(); ++i) lines_[i] += static_cast<int64_t>(inserted);
  std::vector<int64_t> added;
  const Needle tag(KeyTag(kind));
  document.ForEachContaining(tag, before, before + inserted, [&](size_t n) {
    added.push_back(static_cast<int64_t>(n));
    return true;
  });
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first_moved), added.begin(),
                added.end());
  Invalidate();
  return inserted;
}

size_t KeyIndex::ReplaceAndShift(Document& document, size_t first, size_t count,
                                 std::string_view text, int64_t position) {
  Sync(document);
  // Following needs ascending entries, because a and b are found by binary search.
  const bool follow = valid_ && sorted_;
  size_t a = 0, b = 0;  // entries [a, b) point into the replaced lines
  if (follow) {
    a = LowerBoundNear(position < 0 ? 0 : static_cast<size_t>(position),
                       static_cast<int64_t>(first));
    b = LowerBoundNear(a, static_cast<int64_t>(first + count));
  }
  const size_t inserted = document.Replace(first, count, text);
  const int64_t delta = static_cast<int64_t>(inserted) - static_cast<int64_t>(count);
  const size_t first_shifted = position < 0 ? 0 : static_cast<size_t>(position) + 1;
  // The shift is recorded even when the cache is then set aside, since the numbers follow the
  // designed steps either way.
  AddShift(first_shifted, delta);
  // The cache still describes every entry before the edit if none of them moved, and every entry
  // after it if all of them moved with their lines; the entries on the replaced lines are loose.
  if (!follow || (delta != 0 && (first_shifted < a || first_shifted > b))) {
    Invalidate();
    return inserted;
  }
  for (size_t i = a; i < b; ++i) {
    if (loose_flags_[i]) continue;
    loose_flags_[i] = 1;
    loose_.insert(std::lower_bound(loose_.begin(), loose_.end(), static_cast<uint32_t>(i)),
                  static_cast<uint32_t>(i));
  }
  // A shift can only break the order where shifted entries meet unshifted ones, so that boundary
  // is the only one checked.
  if (delta != 0 && first_shifted > 0 && first_shifted < lines_.size() &&
      Line(first_shifted - 1) > Line(first_shifted)) {
    sorted_ = false;
  }
  // Marks the edit as seen, so the next Sync keeps the cache.
  document_revision_ = document.revision();
  return inserted;
}

void KeyIndex::BlankLines(Document& document, size_t first, size_t count) {
  Sync(document);
  const bool follow = valid_ && sorted_;
  document.BlankLines(first, count);
  if (!follow) {
    Invalidate();
    return;
  }
  Loosen(first, first + count);
  document_revision_ = document.revision();
}

void KeyIndex::Loosen(size_t first, size_t end) const {
  const size_t a = LowerBound(0, lines_.size(), static_cast<int64_t>(first));
  const size_t b = LowerBound(a, lines_.size(), static_cast<int64_t>(end));
  for (size_t entry = a; entry != b; ++entry) {
    const auto i = static_cast<uint32_t>(entry);
    if (loose_flags_[i]) continue;
    loose_flags_[i] = 1;
    loose_.insert(std::lower_bound(loose_.begin(), loose_.end(), i), i);
  }
}

void KeyIndex::IndexTokens() const {
  // A capacity of at least twice the number of distinct tokens, and at least 16, keeps the table
  // at most half full. Probing therefore always meets an empty slot: 20 tokens give 64 slots.
  // Sorting the pairs leaves each token's entries ascending within its run.
  std::sort(tokens_.begin(), tokens_.end());
  tokens_.erase(std::unique(tokens_.begin(), tokens_.end()), tokens_.end());
  size_t runs = 0;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    if (i == 0 || tokens_[i].first != tokens_[i - 1].first) ++runs;
  }
  size_t capacity = 16;
  while (capacity < 2 * runs) capacity *= 2;
  token_slots_.assign(capacity, TokenSlot{});
  for (size_t i = 0; i < tokens_.size();) {
    size_t end = i + 1;
    while (end < tokens_.size() && tokens_[end].first == tokens_[i].first) ++end;
    size_t slot = SlotOf(tokens_[i].first, capacity);
    while (token_slots_[slot].end != 0) slot = (slot + 1) & (capacity - 1);
    token_slots_[slot] = {tokens_[i].first, static_cast<uint32_t>(i), static_cast<uint32_t>(end)};
    i = end;
  }
}

const KeyIndex::TokenSlot* KeyIndex::FindToken(uint64_t token) const {
  const size_t mask = token_slots_.size() - 1;
  for (size_t slot = SlotOf(token, token_slots_.size()); token_slots_[slot].end != 0;
       slot = (slot + 1) & mask) {
    if (token_slots_[slot].token == token) return &token_slots_[slot];
  }
  return nullptr;
}

void KeyIndex::Sync(const Document& document) const {
  if (valid_ && (document.id() != document_id_ || document.revision() != document_revision_)) {
    valid_ = false;
  }
}

void KeyIndex::Validate(const Document& document) const {
  // Rebuilds the cache from the entries as they stand, with shifts written in first; it does not
  // rescan the document for tags. An entry outside the document keeps a default fingerprint, an
  // empty key text and no tokens.
  ApplyShifts();
  const size_t n = lines_.size();
  prints_.assign(n, Fingerprint{});
  key_texts_.clear();
  key_text_ends_.clear();
  loose_flags_.assign(n, 0);
  loose_.clear();
  tokens_.clear();
  sorted_ = std::is_sorted(lines_.begin(), lines_.end());
  for (size_t i = 0; i < n; ++i) {
    const int64_t line_number = lines_[i];
    if (line_number < 0 || static_cast<uint64_t>(line_number) >= document.size()) {
      AddKeyText({});
      continue;
    }
    const std::string_view line = document.line(static_cast<size_t>(line_number));
    prints_[i] = Fingerprint::Of(line);
    AddKeyText(line);
    const auto entry = static_cast<uint32_t>(i);
    ForEachToken(line, [&](uint64_t token, size_t, size_t) { tokens_.emplace_back(token, entry); });
  }
  IndexTokens();
  valid_ = true;
  scans_while_invalid_ = 0;
  document_id_ = document.id();
  document_revision_ = document.revision();
}

bool KeyIndex::LineHolds(const Document& document, size_t entry, const Needle& needle) const {
  const int64_t n = Line(entry);
  if (n < 0 || static_cast<uint64_t>(n) >= document.size()) return false;
  return needle.FoundIn(document.line(static_cast<size_t>(n)));
}

bool KeyIndex::CachedTest(const Document& document, size_t entry, const Needle& needle) const {
  // A loose entry's fingerprint and copy may be stale, so its line is read from the document.
  // Otherwise a fingerprint that rules the needle out skips the substring search.
  if (loose_flags_[entry]) return LineHolds(document, entry, needle);
  if (!prints_[entry].MayContain(needle.fingerprint())) return false;
  return needle.FoundIn(KeyText(entry));
}

void KeyIndex::AddKeyText(std::string_view line) const {
  key_texts_.append(line);
  key_text_ends_.push_back(key_texts_.size());
}

std::string_view KeyIndex::KeyText(size_t entry) const {
  // Example: lines "ab" and "cde" give key_texts_ "abcde" and ends {2, 5}, so entry 1 is substr(2,
  // 3).
  const size_t begin = entry == 0 ? 0 : key_text_ends_[entry - 1];
  return std::string_view(key_texts_).substr(begin, key_text_ends_[entry] - begin);
}

bool KeyIndex::KeyLineContains(const Document& document, size_t entry, const Needle& needle) const {
  if (entry >= lines_.size() || needle.empty()) return false;
  return LineHolds(document, entry, needle);
}

size_t KeyIndex::NextKeyLineContaining(const Document& document, const Needle& needle,
                                       size_t from) const {
  const size_t n = lines_.size();
  if (needle.empty() || from >= n) return n;
  Sync(document);
  if (!valid_) {
    // While the cache is set aside, the first two calls test lines directly and only the third
    // pays for Validate. Build and Validate reset the count.
    if (scans_while_invalid_ < kScansBeforeRebuild) {
      ++scans_while_invalid_;
      for (size_t i = from; i < n; ++i) {
        if (LineHolds(document, i, needle)) return i;
      }
      return n;
    }
    Validate(document);
  } else if (loose_.size() > 16 + n / 4) {
    Validate(document);
  }

  const auto& interior = needle.interior_tokens();
  if (interior.empty()) {
    for (size_t i = from; i < n; ++i) {
      if (CachedTest(document, i, needle)) return i;
    }
    return n;
  }
  // The entries holding the needle's rarest interior token, and the loose ones, in order.
  auto begin = tokens_.cend(), end = tokens_.cend();
  size_t best = static_cast<size_t>(-1);
  // Picks the interior token with the fewest entries. An absent token gives an empty run and ends
  // the search, leaving only the loose entries as candidates, since their lines may have changed.
  for (uint64_t token : interior) {
    const TokenSlot* const slot = FindToken(token);
    const size_t count = slot ? slot->end - slot->begin : 0;
    if (count >= best) continue;
    best = count;
    begin = slot ? tokens_.cbegin() + slot->begin : tokens_.cend();
    end = slot ? tokens_.cbegin() + slot->end : tokens_.cend();
    if (count == 0) break;
  }
  auto listed = std::lower_bound(
      begin, end, from, [](const auto& item, size_t entry) { return item.second < entry; });
  auto loose = std::lower_bound(loose_.begin(), loose_.end(), static_cast<uint32_t>(from));
  while (listed != end || loose != loose_.end()) {
    size_t entry;
    if (loose == loose_.end() || (listed != end && listed->second < *loose)) {
      entry = (listed++)->second;
    } else {
      entry = *loose++;
      // An entry that is both loose and listed advances both cursors, so it is tested once.
      if (listed != end && listed->second == entry) ++listed;
    }
    // Tokens only narrow the candidates; CachedTest confirms the substring.
    if (CachedTest(document, entry, needle)) return entry;
  }
  return n;
}

bool KeyIndex::AnyKeyLineContains(const Document& document, const Needle& needle) const {
  return NextKeyLineContaining(document, needle, 0) < lines_.size();
}

LineSpan KeyIndex::Clamp(const Document& document, int64_t first, int64_t last) const {
  const auto count = static_cast<int64_t>(document.size());
  const int64_t begin = std::max<int64_t>(first, 0);
  const int64_t end = std::min<int64_t>(last + 1, count);
  if (begin >= end) return {};
  return {static_cast<size_t>(begin), static_cast<size_t>(end)};
}

LineSpan KeyIndex::SearchRange(const Document& document, size_t entry) const {
  if (entry >= lines_.size()) return {};
  // Example: entries at 10 and 20 in a 100-line document. The search ranges are [10, 20) and [20,
  // 99), the whole spans [9, 19) and [19, 98), and the contents [10, 18) and [20, 97).
  const int64_t s = Line(entry);
  const int64_t last =
      entry + 1 < lines_.size() ? Line(entry + 1) - 1 : static_cast<int64_t>(document.size()) - 2;
  return Clamp(document, s, last);
}

LineSpan KeyIndex::WholeSpan(const Document& document, size_t entry) const {
  if (entry >= lines_.size()) return {};
  const int64_t s = Line(entry);
  const int64_t last =
      entry + 1 < lines_.size() ? Line(entry + 1) - 2 : static_cast<int64_t>(document.size()) - 3;
  return Clamp(document, s - 1, last);
}

LineSpan KeyIndex::Content(const Document& document, size_t entry) const {
  if (entry >= lines_.size()) return {};
  const int64_t s = Line(entry);
  const int64_t last =
      entry + 1 < lines_.size() ? Line(entry + 1) - 3 : static_cast<int64_t>(document.size()) - 4;
  return Clamp(document, s, last);
}

}  // namespace xmlengine
