#include "xmlengine/text_search.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "errors/guard.h"
#include "xmlengine/codes.h"

namespace xmlengine {
namespace {

bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// `a` folded equals the already folded `folded`, both `size` bytes long.
bool EqualFolded(const char* a, const char* folded, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (Fold(a[i]) != folded[i]) return false;
  }
  return true;
}

// The pair hash of the fingerprint: 7 bits out of two folded bytes.
unsigned PairBit(unsigned char a, unsigned char b) {
  return ((a * 0x9Fu) ^ (b * 0x3Bu) ^ (a >> 3)) & 127u;
}

// The first position of the folded `needle` in `hay`, or npos. `needle` is not empty.
size_t FindFolded(std::string_view hay, std::string_view needle) {
  const size_t n = needle.size();
  if (hay.size() < n) return std::string_view::npos;
  const char* const begin = hay.data();
  const char* const stop = begin + (hay.size() - n) + 1;  // one past the last possible start
  const char first = needle[0];
  const char* rest = needle.data() + 1;
  if (!IsAsciiLetter(static_cast<unsigned char>(first))) {
    // Folding leaves the first byte as it is, so the library's byte search finds the candidates.
    const char* p = begin;
    while (p < stop) {
      p = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(stop - p)));
      if (!p) return std::string_view::npos;
      if (EqualFolded(p + 1, rest, n - 1)) return static_cast<size_t>(p - begin);
      ++p;
    }
    return std::string_view::npos;
  }
  for (const char* p = begin; p < stop; ++p) {
    if (Fold(*p) == first && EqualFolded(p + 1, rest, n - 1)) return static_cast<size_t>(p - begin);
  }
  return std::string_view::npos;
}

size_t FindInText(std::string_view text, std::string_view find, size_t from, bool fold,
                  const std::string& folded_find) {
  if (from > text.size()) return std::string_view::npos;
  if (!fold) return text.find(find, from);
  const size_t at = FindFolded(text.substr(from), folded_find);
  return at == std::string_view::npos ? at : at + from;
}

// The element name that starts at `name` (the token there, see ForEachToken) and its tag code;
// kNoTag when no token starts there. A name's bytes are mixed by rotation, which costs less than a
// multiplication for each byte; one multiplication at the end spreads them over the codes.
struct TagName {
  const unsigned char* end;
  TagCode code;
};
TagName ReadTagName(const unsigned char* name, const unsigned char* end) {
  uint64_t mixed = 0;
  const unsigned char* p = name;
  for (; p < end && detail::kTokenFold[*p] != 0; ++p) {
    mixed = ((mixed << 7) | (mixed >> 57)) ^ detail::kTokenFold[*p];
  }
  if (p == name) return {p, kNoTag};
  mixed *= 0x9E3779B97F4A7C15ull;
  return {p, static_cast<TagCode>(1 + (mixed >> 32) % 65534)};
}

}  // namespace

// Most lines open and close one element: a name that repeats the first one's bytes is recognised by
// comparing them, without reading it as a name again.
TagCode LineTagCode(std::string_view line) {
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  const unsigned char* const end = p + line.size();
  TagCode code = kNoTag;
  const unsigned char* first_name = nullptr;
  size_t first_size = 0;
  for (; p < end; ++p) {
    if (*p != '<') continue;
    const unsigned char* name = p + 1;
    if (name < end && *name == '/') ++name;
    if (first_name && static_cast<size_t>(end - name) > first_size &&
        std::memcmp(name, first_name, first_size) == 0 && !detail::IsTokenByte(name[first_size])) {
      p = name + first_size - 1;
      continue;
    }
    const TagName read = ReadTagName(name, end);
    if (read.code == kNoTag) continue;
    if (code == kNoTag) {
      code = read.code;
      first_name = name;
      first_size = static_cast<size_t>(read.end - name);
    } else if (code != read.code) {
      return kSeveralTags;
    }
    p = read.end - 1;
  }
  return code;
}

Fingerprint Fingerprint::Of(std::string_view text) {
  Fingerprint print;
  print.size = static_cast<uint32_t>(text.size());
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const unsigned bit = PairBit(detail::kFold[static_cast<unsigned char>(text[i])],
                                 detail::kFold[static_cast<unsigned char>(text[i + 1])]);
    if (bit < 64) {
      print.low |= uint64_t{1} << bit;
    } else {
      print.high |= uint64_t{1} << (bit - 64);
    }
  }
  return print;
}

// How common a folded byte is in the game's XML, roughly: the markup and the most frequent letters
// of its element names are everywhere, other letters and digits less so, anything else is rare. A
// search tests the needle's two least common bytes first, so that few starts get compared in full.
constexpr std::array<unsigned char, 256> MakeCommonnessTable() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? 2 : 1;
  }
  for (const unsigned char c : std::string_view("eintaorsl")) table[c] = 3;
  for (const unsigned char c : std::string_view("\t <>/")) table[c] = 4;
  return table;
}
constexpr std::array<unsigned char, 256> kCommonness = MakeCommonnessTable();

Needle::Needle(std::string_view text) : folded_(text) {
  if (folded_.empty()) return;
  const size_t n = folded_.size();
  // The probes: the least common byte, then the least common of the others (the later one on a
  // tie, farther from the first probe of its kind).
  size_t rarest = 0;
  size_t second = 0;
  unsigned rarest_rank = 256;
  unsigned second_rank = 256;
  for (size_t i = 0; i < n; ++i) {
    char& c = folded_[i];
    c = Fold(c);
    if (c == '\r' || c == '\n') has_line_break_ = true;
    const unsigned rank = kCommonness[static_cast<unsigned char>(c)];
    if (rank < rarest_rank) {
      second = rarest;
      second_rank = rarest_rank;
      rarest = i;
      rarest_rank = rank;
    } else if (rank <= second_rank) {
      second = i;
      second_rank = rank;
    }
    if (i < head_.size()) {
      head_[i] = c;
      head_case_[i] = IsAsciiLetter(static_cast<unsigned char>(c)) ? 0x20 : 0;
    }
  }
  if (n == 1) second = rarest;
  probes_ = {std::min(rarest, second), std::max(rarest, second)};
  fingerprint_ = Fingerprint::Of(folded_);
  ForEachToken(folded_, [&](uint64_t hash, size_t begin, size_t end) {
    if (begin == 0 || end == n) return;
    if (token_count_ < interior_tokens_.size()) interior_tokens_[token_count_++] = hash;
    const bool named = folded_[begin - 1] == '<' ||
                       (begin >= 2 && folded_[begin - 1] == '/' && folded_[begin - 2] == '<');
    if (named && tag_code_ == kNoTag) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(folded_.data());
      tag_code_ = ReadTagName(bytes + begin, bytes + end).code;
    }
  });
}

// Candidates are the positions where the needle's two probe bytes both match; only those are
// compared in full. With SSE2 sixteen positions are tested at once: a byte matches a folded letter
// when it equals it with bit 0x20 set (that bit only tells the cases of a letter apart), and any
// other byte when it equals it exactly.
size_t Needle::Find(std::string_view text) const {
  const size_t n = folded_.size();
  if (n == 0 || text.size() < n) return std::string_view::npos;
  if (n == 1) return FindFolded(text, folded_);
  const char* const hay = text.data();
  const auto [p, q] = probes_;
  const char p_byte = folded_[p];
  const char q_byte = folded_[q];
  const size_t positions = text.size() - (n - 1);  // the possible starts
#if defined(__SSE2__)
  if (positions >= 16) {
    const auto case_bit = [](char c) {
      return _mm_set1_epi8(IsAsciiLetter(static_cast<unsigned char>(c)) ? 0x20 : 0);
    };
    const __m128i p_want = _mm_set1_epi8(p_byte);
    const __m128i p_case = case_bit(p_byte);
    const __m128i q_want = _mm_set1_epi8(q_byte);
    const __m128i q_case = case_bit(q_byte);
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(head_.data()));
    const __m128i head_case = _mm_loadu_si128(reinterpret_cast<const __m128i*>(head_case_.data()));
    const unsigned head_bits = n >= 16 ? 0xFFFFu : (1u << n) - 1;
    // Rounds of sixteen starts; the last round is moved back to end at the last start, and the
    // starts it shares with the round before are masked off. Every load stays within the text.
    for (size_t round = 0; round < positions; round += 16) {
      const size_t at = round + 16 <= positions ? round : positions - 16;
      const __m128i at_p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + at + p));
      const __m128i at_q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + at + q));
      const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(at_p, p_case), p_want),
                                         _mm_cmpeq_epi8(_mm_or_si128(at_q, q_case), q_want));
      unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(both));
      mask &= ~0u << (round - at);
      while (mask != 0) {
        const size_t start = at + static_cast<size_t>(__builtin_ctz(mask));
        mask &= mask - 1;
        if (start + 16 <= text.size()) {
          // The needle's first sixteen bytes compared at once, then the rest one by one.
          const __m128i got = _mm_or_si128(
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + start)), head_case);
          const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(got, head)));
          if ((same & head_bits) != head_bits) continue;
          if (n <= 16 || EqualFolded(hay + start + 16, folded_.data() + 16, n - 16)) return start;
        } else if (EqualFolded(hay + start, folded_.data(), n)) {
          return start;
        }
      }
    }
    return std::string_view::npos;
  }
#endif
  for (size_t start = 0; start < positions; ++start) {
    if (Fold(hay[start + p]) == p_byte && Fold(hay[start + q]) == q_byte &&
        EqualFolded(hay + start, folded_.data(), n)) {
      return start;
    }
  }
  return std::string_view::npos;
}

bool ContainsNoCase(std::string_view line, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > line.size()) return false;
  const size_t n = pattern.size();
  const char first = Fold(pattern[0]);
  for (size_t i = 0; i + n <= line.size(); ++i) {
    if (Fold(line[i]) != first) continue;
    size_t k = 1;
    while (k < n && Fold(line[i + k]) == Fold(pattern[k])) ++k;
    if (k == n) return true;
  }
  return false;
}

bool ContainsText(std::string_view pattern, std::string_view line) {
  return errors::Guarded(codes::kContainsText, [&] { return ContainsNoCase(line, pattern); });
}

size_t FindText(std::string_view text, std::string_view pattern) {
  return errors::Guarded(codes::kFindText, [&]() -> size_t {
    if (pattern.empty() || pattern.size() > text.size()) return 0;
    const size_t at = text.find(pattern);
    return at == std::string_view::npos ? 0 : at + 1;
  });
}

ReplaceAllResult ReplaceAll(std::string_view text, std::string_view find,
                            std::string_view replacement, bool case_insensitive) {
  return errors::GuardedOr(
      codes::kReplaceAll, ReplaceAllResult{std::string(text), 0}, [&]() -> ReplaceAllResult {
        ReplaceAllResult result{std::string(text), 0};
        if (find.empty()) return result;
        std::string folded_find(find);
        for (char& c : folded_find) c = Fold(c);
        const bool feeds_itself =
            case_insensitive ? FindFolded(replacement, folded_find) != std::string_view::npos
                             : replacement.find(find) != std::string_view::npos;
        std::string& out = result.text;
        if (feeds_itself) {
          // The designed loop would never end; replace each occurrence of the original once.
          std::string built;
          size_t from = 0;
          while (true) {
            const size_t at = FindInText(text, find, from, case_insensitive, folded_find);
            if (at == std::string_view::npos) break;
            built.append(text.substr(from, at - from));
            built.append(replacement);
            ++result.count;
            from = at + find.size();
          }
          if (result.count == 0) return result;
          built.append(text.substr(from));
          out = std::move(built);
          return result;
        }
        // The first occurrence after a replacement at `at` cannot start before at - |find| + 1:
        // an earlier one would have lain wholly in the unchanged text and been found first. So
        // searching from there gives the result of searching from the beginning each time.
        // The limit only guards against a loop no caller can produce.
        const size_t limit = 64 * (text.size() + 1);
        size_t from = 0;
        while (result.count < limit) {
          const size_t at = FindInText(out, find, from, case_insensitive, folded_find);
          if (at == std::string_view::npos) break;
          out.replace(at, find.size(), replacement);
          ++result.count;
          from = at + 1 >= find.size() ? at + 1 - find.size() : 0;
        }
        return result;
      });
}

size_t FindLineBreak(std::string_view text, size_t from) {
  const char* const begin = text.data();
  const char* p = begin + from;
  const char* const end = begin + text.size();
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    if (mask != 0) return static_cast<size_t>(p - begin) + static_cast<size_t>(__builtin_ctz(mask));
    p += 16;
  }
#endif
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return static_cast<size_t>(p - begin);
}

}  // namespace xmlengine
