#include "xmlengine/document.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "xmlengine/text_search.h"

namespace xmlengine {
namespace {

// Blocks are filled to kTargetBlock lines and split when an edit makes one longer than kMaxBlock.
// Small blocks keep the line views an edit moves within one block few (an insertion moves the
// rest of its block, a quarter of a kilobyte here, which on a large file is memory no search
// touched: a search of a tagged document reads the codes, not the views); the Fenwick tree of block
// sizes keeps the number of blocks from costing an edit anything but its logarithm.
constexpr size_t kTargetBlock = 32;
constexpr size_t kMaxBlock = 64;
// A new block has room for this many lines: the lines a patch puts into a block fit, as a rule,
// without moving the block to a larger allocation (a patch would otherwise reallocate every block
// it touches once, spreading the views over twice the memory and fragmenting the heap).
constexpr size_t kBlockRoom = kTargetBlock + kTargetBlock / 4;
// New text is stored in chunks of this size; a larger text gets a chunk of its own.
constexpr size_t kChunkSize = 64 * 1024;

// Empty lines point here, never at null: the C library's byte functions want a real pointer.
constexpr char kEmptyText[1] = "";
constexpr std::string_view kEmptyLine(kEmptyText, 0);

uint64_t NextDocumentId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool IsBlank(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

// `count` items of `items` from `at` replaced by those of `put`.
template <typename T>
void ReplaceItems(std::vector<T>& items, size_t at, size_t count, const std::vector<T>& put) {
  const auto pos = items.begin() + static_cast<ptrdiff_t>(at);
  const size_t common = std::min(count, put.size());
  std::copy(put.begin(), put.begin() + static_cast<ptrdiff_t>(common), pos);
  if (count > put.size()) {
    items.erase(pos + static_cast<ptrdiff_t>(common), pos + static_cast<ptrdiff_t>(count));
  } else if (put.size() > count) {
    items.insert(pos + static_cast<ptrdiff_t>(common), put.begin() + static_cast<ptrdiff_t>(common),
                 put.end());
  }
}

// The first `head_count` items of `head`, the items of `middle`, then those of `tail` from
// `tail_from`.
template <typename T>
std::vector<T> JoinItems(const std::vector<T>& head, size_t head_count,
                         const std::vector<T>& middle, const std::vector<T>& tail,
                         size_t tail_from) {
  std::vector<T> joined;
  joined.reserve(head_count + middle.size() + (tail.size() - tail_from));
  joined.insert(joined.end(), head.begin(), head.begin() + static_cast<ptrdiff_t>(head_count));
  joined.insert(joined.end(), middle.begin(), middle.end());
  joined.insert(joined.end(), tail.begin() + static_cast<ptrdiff_t>(tail_from), tail.end());
  return joined;
}

// Asks the processor to fetch memory that will soon be read; only a hint, never a read.
inline void Prefetch(uintptr_t address) {
#if defined(__GNUC__)
  __builtin_prefetch(reinterpret_cast<const void*>(address));
#else
  (void)address;
#endif
}

// The first position in [from, size) of a code equal to `a` or `b`, or `size`.
size_t FindEitherCode(const TagCode* codes, size_t from, size_t size, TagCode a, TagCode b) {
  static_assert(sizeof(TagCode) == 2);
#if defined(__SSE2__)
  const __m128i want_a = _mm_set1_epi16(static_cast<short>(a));
  const __m128i want_b = _mm_set1_epi16(static_cast<short>(b));
  for (; from + 8 <= size; from += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + from));
    // Two mask bits for each code that matched.
    const int mask = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi16(chunk, want_a), _mm_cmpeq_epi16(chunk, want_b)));
    if (mask != 0)
      return from + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
#endif
  while (from < size && codes[from] != a && codes[from] != b) ++from;
  return from;
}

}  // namespace

Document::Block Document::NewBlock(const Block& source, size_t begin, size_t end) {
  Block block;
  const auto first = static_cast<ptrdiff_t>(begin);
  const auto last = static_cast<ptrdiff_t>(end);
  block.lines.reserve(std::max(kBlockRoom, end - begin));
  block.lines.insert(block.lines.end(), source.lines.begin() + first, source.lines.begin() + last);
  if (!source.tags.empty()) {
    block.tags.reserve(std::max(kBlockRoom, end - begin));
    block.tags.insert(block.tags.end(), source.tags.begin() + first, source.tags.begin() + last);
  }
  return block;
}

Document::Document() : id_(NextDocumentId()) {}

Document::Document(std::string_view bytes) : Document() { Assign(bytes); }

Document::~Document() = default;

Document::Document(const Document& other) : Document() { CopyFrom(other); }

Document& Document::operator=(const Document& other) {
  if (this != &other) {
    CopyFrom(other);
    NoteEdit();
  }
  return *this;
}

Document::Document(Document&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      block_sizes_(std::move(other.block_sizes_)),
      size_(other.size_),
      chunks_(std::move(other.chunks_)),
      open_(other.open_),
      open_left_(other.open_left_),
      tagged_(other.tagged_),
      id_(other.id_),
      revision_(other.revision_) {
  other.ResetContent();
  other.id_ = NextDocumentId();
}

Document& Document::operator=(Document&& other) noexcept {
  if (this == &other) return *this;
  blocks_ = std::move(other.blocks_);
  block_sizes_ = std::move(other.block_sizes_);
  size_ = other.size_;
  chunks_ = std::move(other.chunks_);
  open_ = other.open_;
  open_left_ = other.open_left_;
  tagged_ = other.tagged_;
  // The content moves with its identity: whoever knew it there knows it here.
  id_ = other.id_;
  revision_ = other.revision_;
  other.ResetContent();
  other.id_ = NextDocumentId();
  return *this;
}

void Document::CopyFrom(const Document& other) {
  ResetContent();
  size_t bytes = 0;
  other.ForEach(0, other.size_, [&](size_t, std::string_view line) {
    bytes += line.size();
    return true;
  });
  auto chunk = std::make_unique_for_overwrite<char[]>(bytes + 1);
  char* out = chunk.get();
  blocks_.reserve(other.blocks_.size());
  for (const Block& source : other.blocks_) {
    Block& block = blocks_.emplace_back();
    block.lines.reserve(source.lines.size());
    for (std::string_view line : source.lines) {
      if (line.empty()) {
        block.lines.push_back(kEmptyLine);
        continue;
      }
      std::memcpy(out, line.data(), line.size());
      block.lines.emplace_back(out, line.size());
      out += line.size();
    }
    block.tags = source.tags;
  }
  tagged_ = other.tagged_;
  chunks_.push_back({std::move(chunk), bytes + 1});
  block_sizes_ = other.block_sizes_;
  size_ = other.size_;
}

std::string_view Document::line(size_t n) const {
  if (n >= size_)
    throw std::out_of_range("line " + std::to_string(n) + " of a document of " +
                            std::to_string(size_) + " lines");
  const Location at = Locate(n);
  return blocks_[at.block].lines[at.offset];
}

std::vector<std::string> Document::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(size_);
  ForEach(0, size_, [&](size_t, std::string_view line) {
    lines.emplace_back(line);
    return true;
  });
  return lines;
}

void Document::ResetContent() {
  blocks_.clear();
  block_sizes_.clear();
  size_ = 0;
  for (Chunk& chunk : chunks_) {
    if (chunk.capacity > spare_.capacity) spare_ = std::move(chunk);
  }
  chunks_.clear();
  open_ = nullptr;
  open_left_ = 0;
  scratch_.clear();
  scratch_tags_.clear();
  tagged_ = false;
}

void Document::Assign(std::string_view bytes) {
  size_t capacity = 0;
  auto copy = TakeBuffer(bytes.size() + 1, capacity);
  if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
  AdoptBytes(std::move(copy), bytes.size(), capacity);
}

std::unique_ptr<char[]> Document::TakeBuffer(size_t size, size_t& capacity) {
  if (spare_.bytes && spare_.capacity >= size) {
    capacity = spare_.capacity;
    spare_.capacity = 0;
    return std::move(spare_.bytes);
  }
  capacity = size + size / 8 + 64;
  return std::make_unique_for_overwrite<char[]>(capacity);
}

void Document::AdoptBytes(std::unique_ptr<char[]> bytes, size_t size, size_t capacity) {
  ResetContent();
  const std::string_view text(bytes ? bytes.get() : kEmptyText, bytes ? size : 0);
  if (bytes) chunks_.push_back({std::move(bytes), std::max(capacity, size)});
  Block current;
  current.lines.reserve(kBlockRoom);
  ForEachLoadedLine(text, [&](std::string_view line) {
    if (current.lines.size() == kTargetBlock) {
      blocks_.push_back(std::move(current));
      current = Block();
      current.lines.reserve(kBlockRoom);
    }
    current.lines.push_back(line.empty() ? kEmptyLine : line);
  });
  if (!current.lines.empty()) blocks_.push_back(std::move(current));
  size_ = blocks_.empty() ? 0 : (blocks_.size() - 1) * kTargetBlock + blocks_.back().lines.size();
  IndexBlocks();
  NoteEdit();
}

std::string Document::Text() const {
  std::string out;
  AppendText(out);
  return out;
}

void Document::AppendText(std::string& out) const {
  size_t bytes = 0;
  for (const Block& block : blocks_) {
    for (std::string_view line : block.lines) bytes += line.size() + 2;
  }
  const size_t base = out.size();
  out.resize(base + bytes);
  char* p = out.data() + base;
  for (const Block& block : blocks_) {
    for (std::string_view line : block.lines) {
      std::memcpy(p, line.data(), line.size());
      p += line.size();
      *p++ = '\r';
      *p++ = '\n';
    }
  }
}

std::string_view Document::Store(std::string_view text) {
  if (text.empty()) return kEmptyLine;
  if (text.size() > open_left_) {
    if (text.size() > kChunkSize / 4) {
      // A large text gets a chunk of its own; the open chunk stays open for small ones.
      auto chunk = std::make_unique_for_overwrite<char[]>(text.size());
      std::memcpy(chunk.get(), text.data(), text.size());
      const std::string_view stored(chunk.get(), text.size());
      chunks_.push_back({std::move(chunk), text.size()});
      return stored;
    }
    chunks_.push_back({std::make_unique_for_overwrite<char[]>(kChunkSize), kChunkSize});
    open_ = chunks_.back().bytes.get();
    open_left_ = kChunkSize;
  }
  std::memcpy(open_, text.data(), text.size());
  const std::string_view stored(open_, text.size());
  open_ += text.size();
  open_left_ -= text.size();
  return stored;
}

std::vector<Document::Block> Document::CutIntoBlocks(const Block& whole) {
  std::vector<Block> blocks;
  const size_t lines = whole.lines.size();
  for (size_t i = 0; i < lines; i += kTargetBlock) {
    blocks.push_back(NewBlock(whole, i, std::min(lines, i + kTargetBlock)));
  }
  return blocks;
}

void Document::RebuildBlocks(const Block& whole) {
  blocks_ = CutIntoBlocks(whole);
  size_ = whole.lines.size();
  IndexBlocks();
}

Document::Location Document::Locate(size_t n) const {
  if (blocks_.empty()) return {0, 0};
  if (n >= size_) return {blocks_.size() - 1, blocks_.back().lines.size()};
  // The last block count b whose first b blocks hold at most n lines: line n lies in block b.
  const size_t count = blocks_.size();
  size_t block = 0;
  size_t left = n;
  for (size_t step = std::bit_floor(count); step > 0; step >>= 1) {
    if (block + step <= count && block_sizes_[block + step] <= left) {
      block += step;
      left -= block_sizes_[block];
    }
  }
  return {block, left};
}

void Document::IndexBlocks() {
  const size_t count = blocks_.size();
  block_sizes_.assign(count + 1, 0);
  for (size_t k = 1; k <= count; ++k) {
    block_sizes_[k] += blocks_[k - 1].lines.size();
    const size_t parent = k + (k & (~k + 1));
    if (parent <= count) block_sizes_[parent] += block_sizes_[k];
  }
}

void Document::GrowBlock(size_t block, size_t delta) {
  for (size_t k = block + 1; k < block_sizes_.size(); k += k & (~k + 1)) block_sizes_[k] += delta;
}

void Document::SplitBlockIfLarge(size_t block) {
  if (blocks_[block].lines.size() <= kMaxBlock) return;
  std::vector<Block> pieces = CutIntoBlocks(blocks_[block]);
  blocks_[block] = std::move(pieces.front());
  blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(block) + 1,
                 std::make_move_iterator(pieces.begin() + 1),
                 std::make_move_iterator(pieces.end()));
  IndexBlocks();
}

size_t Document::Replace(size_t first, size_t count, std::string_view text) {
  if (first > size_ || count > size_ - first) {
    throw std::out_of_range("lines " + std::to_string(first) + "+" + std::to_string(count) +
                            " of a document of " + std::to_string(size_) + " lines");
  }
  scratch_.clear();
  scratch_tags_.clear();
  const std::string_view stored = Store(text);
  ForEachReplacementLine(stored, [&](std::string_view line) {
    scratch_.push_back(line.empty() ? kEmptyLine : line);
    if (tagged_) scratch_tags_.push_back(LineTagCode(line));
  });
  const size_t inserted = scratch_.size();

  if (blocks_.empty()) {
    blocks_.emplace_back();
    IndexBlocks();
  }
  const Location at = Locate(first);
  if (at.offset + count <= blocks_[at.block].lines.size()) {
    Block& block = blocks_[at.block];
    ReplaceItems(block.lines, at.offset, count, scratch_);
    if (tagged_) ReplaceItems(block.tags, at.offset, count, scratch_tags_);
    size_ = size_ - count + inserted;
    if (inserted != count) {
      GrowBlock(at.block, inserted - count);  // wraps for a decrease; the sums come out right
    }
    SplitBlockIfLarge(at.block);
  } else {
    // The range crosses blocks: the blocks it touches are rebuilt from what stays of them.
    const Location end = Locate(first + count);
    Block merged;
    const Block& head = blocks_[at.block];
    const Block& tail = blocks_[end.block];
    merged.lines = JoinItems(head.lines, at.offset, scratch_, tail.lines, end.offset);
    if (tagged_) {
      merged.tags = JoinItems(head.tags, at.offset, scratch_tags_, tail.tags, end.offset);
    }
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(at.block) + 1,
                  blocks_.begin() + static_cast<ptrdiff_t>(end.block) + 1);
    blocks_[at.block] = std::move(merged);
    size_ = size_ - count + inserted;
    IndexBlocks();
    SplitBlockIfLarge(at.block);
  }
  NoteEdit();
  return inserted;
}

void Document::Erase(size_t first, size_t count) {
  if (first > size_ || count > size_ - first) {
    throw std::out_of_range("erasing lines " + std::to_string(first) + "+" + std::to_string(count) +
                            " of " + std::to_string(size_));
  }
  if (count == 0) return;
  const Location at = Locate(first);
  Block& head = blocks_[at.block];
  const size_t head_lines = head.lines.size();
  if (at.offset + count <= head_lines) {
    const auto erase = [&](auto& items) {
      items.erase(items.begin() + static_cast<ptrdiff_t>(at.offset),
                  items.begin() + static_cast<ptrdiff_t>(at.offset + count));
    };
    erase(head.lines);
    if (tagged_) erase(head.tags);
    if (count < head_lines) {
      // Inside one block, which keeps lines: only its count changes.
      size_ -= count;
      GrowBlock(at.block, 0 - count);
      NoteEdit();
      return;
    }
  } else {
    const Location end = Locate(first + count);
    const Block& tail = blocks_[end.block];
    const auto join = [&](auto& items, const auto& tail_items) {
      items.erase(items.begin() + static_cast<ptrdiff_t>(at.offset), items.end());
      items.insert(items.end(), tail_items.begin() + static_cast<ptrdiff_t>(end.offset),
                   tail_items.end());
    };
    join(head.lines, tail.lines);
    if (tagged_) join(head.tags, tail.tags);
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(at.block) + 1,
                  blocks_.begin() + static_cast<ptrdiff_t>(end.block) + 1);
  }
  if (blocks_[at.block].lines.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(at.block));
  }
  size_ -= count;
  IndexBlocks();
  if (at.block < blocks_.size()) SplitBlockIfLarge(at.block);
  NoteEdit();
}

void Document::BlankLines(size_t first, size_t count) {
  if (first > size_ || count > size_ - first) {
    throw std::out_of_range("blanking lines " + std::to_string(first) + "+" +
                            std::to_string(count) + " of " + std::to_string(size_));
  }
  if (count == 0) return;
  Location at = Locate(first);
  for (size_t left = count; left > 0; ++at.block, at.offset = 0) {
    Block& block = blocks_[at.block];
    for (size_t i = at.offset; i < block.lines.size() && left > 0; ++i, --left) {
      block.lines[i] = kEmptyLine;
      if (tagged_) block.tags[i] = kNoTag;
    }
  }
  NoteEdit();
}

void Document::Clear() {
  ResetContent();
  NoteEdit();
}

size_t Document::RemoveBlankLines() {
  // Each block is compacted where it lies: a document without blank lines is only read, and one
  // with a few is not copied into new blocks (at the end of a patch the blocks are spread over
  // the heap, and rebuilding them all would touch as much memory again as the lines take).
  // In a tagged document a line with a tag code holds a '<' and is not blank: its text is not read.
  size_t removed = 0;
  for (Block& block : blocks_) {
    const size_t lines = block.lines.size();
    size_t kept = 0;
    for (size_t i = 0; i < lines; ++i) {
      const bool blank = (!tagged_ || block.tags[i] == kNoTag) && IsBlank(block.lines[i]);
      if (blank) continue;
      if (kept != i) {
        block.lines[kept] = block.lines[i];
        if (tagged_) block.tags[kept] = block.tags[i];
      }
      ++kept;
    }
    removed += lines - kept;
    block.lines.resize(kept);
    if (tagged_) block.tags.resize(kept);
  }
  if (removed == 0) return 0;
  std::erase_if(blocks_, [](const Block& block) { return block.lines.empty(); });
  size_ -= removed;
  if (blocks_.size() > 2 * (size_ / kTargetBlock + 1)) {
    // Mostly small blocks left (whole records were deleted): fill them to the target again, so
    // that later edits and splits do not pay for a long list of blocks.
    Block whole;
    whole.lines.reserve(size_);
    if (tagged_) whole.tags.reserve(size_);
    for (const Block& block : blocks_) {
      whole.lines.insert(whole.lines.end(), block.lines.begin(), block.lines.end());
      whole.tags.insert(whole.tags.end(), block.tags.begin(), block.tags.end());
    }
    RebuildBlocks(whole);
  } else {
    IndexBlocks();
  }
  NoteEdit();
  return removed;
}

void Document::TagLines() {
  if (tagged_) return;
  for (Block& block : blocks_) {
    block.tags.clear();
    block.tags.reserve(block.lines.capacity());
    for (std::string_view line : block.lines) block.tags.push_back(LineTagCode(line));
  }
  tagged_ = true;
}

std::string_view Document::ChunkHolding(const char* p) const {
  const auto at = reinterpret_cast<uintptr_t>(p);
  for (auto it = chunks_.rbegin(); it != chunks_.rend(); ++it) {
    const auto begin = reinterpret_cast<uintptr_t>(it->bytes.get());
    if (at >= begin && at - begin < it->capacity) return {it->bytes.get(), it->capacity};
  }
  return {};
}

// Lines are short, and a search call for each would cost more than the search itself. But most
// lines lie one after the other in one chunk, as they were loaded or put in, with only their line
// breaks between them: a run of such lines in one block is searched as one text, a few dozen lines
// at a time (a search usually ends early in its range). A match that crosses from one line of the
// run into the next is no match, and the search goes on after its start.
size_t Document::NextContaining(const Needle& needle, size_t from, size_t to) const {
  if (tagged_ && needle.tag_code() != kNoTag) return NextTaggedContaining(needle, from, to);
  constexpr size_t kRunLines = 32;
  if (to > size_) to = size_;
  if (from >= to) return npos;
  const auto address = [](const char* p) { return reinterpret_cast<uintptr_t>(p); };
  const Location start = Locate(from);
  std::string_view chunk;  // the chunk of the last run: most runs share it
  size_t n = from;
  for (size_t b = start.block; n < to; ++b) {
    const std::vector<std::string_view>& lines = blocks_[b].lines;
    const std::string_view* line = lines.data() + (b == start.block ? start.offset : 0);
    const std::string_view* const block_end =
        line + std::min(lines.size() - (line - lines.data()), to - n);
    while (line != block_end) {
      const std::string_view* const run = line;
      const std::string_view first = *line++;
      if (first.empty()) {
        ++n;
        continue;
      }
      if (address(first.data()) - address(chunk.data()) >= chunk.size()) {
        chunk = ChunkHolding(first.data());
      }
      if (chunk.empty()) {
        if (needle.FoundIn(first)) return n;
        ++n;
        continue;
      }
      // The run: each next line starts one or two bytes after the one before and ends in the chunk.
      const uintptr_t chunk_end = address(chunk.data()) + chunk.size();
      const char* end = first.data() + first.size();
      const std::string_view* const run_limit =
          line + std::min<size_t>(kRunLines - 1, block_end - line);
      for (; line != run_limit; ++line) {
        const uintptr_t gap = address(line->data()) - address(end);
        if (line->empty() || gap - 1 > 1 || address(line->data()) + line->size() > chunk_end) break;
        end = line->data() + line->size();
      }
      const std::string_view text(first.data(), static_cast<size_t>(end - first.data()));
      // The next run most likely follows in memory: its text and its lines' views are asked for
      // while this one is searched, since the records of a large document come from main memory
      // and a search jumps from record to record. (Addresses are computed as numbers: a hint past
      // the chunk's end is harmless, a pointer there would not be.)
      for (uintptr_t ahead = 0; ahead <= text.size(); ahead += 64) {
        Prefetch(address(end) + ahead);
      }
      const ptrdiff_t views_ahead = std::min<ptrdiff_t>(kRunLines, block_end - line);
      for (ptrdiff_t k = 0; k < views_ahead; k += 4)
        Prefetch(reinterpret_cast<uintptr_t>(line + k));
      for (size_t searched = 0; searched < text.size();) {
        const size_t found = needle.Find(text.substr(searched));
        if (found == std::string_view::npos) break;
        const char* const match = text.data() + searched + found;
        const std::string_view* holder = run;  // the line of the run in which the match starts
        while (match >= holder->data() + holder->size()) ++holder;
        if (match >= holder->data() && match + needle.size() <= holder->data() + holder->size()) {
          return n + static_cast<size_t>(holder - run);
        }
        searched = static_cast<size_t>(match - text.data()) + 1;
      }
      n += static_cast<size_t>(line - run);
    }
  }
  return npos;
}

size_t Document::NextTaggedContaining(const Needle& needle, size_t from, size_t to) const {
  if (to > size_) to = size_;
  if (from >= to) return npos;
  const TagCode code = needle.tag_code();
  const Location start = Locate(from);
  size_t n = from;  // the number of the block's line `begin`
  for (size_t b = start.block; n < to; ++b) {
    const Block& block = blocks_[b];
    const size_t begin = b == start.block ? start.offset : 0;
    const size_t end = std::min(block.lines.size(), begin + (to - n));
    // In a large document the blocks' codes come from main memory: the next blocks' are asked for
    // while this one's are read.
    for (size_t ahead = b + 1; ahead <= b + 2 && ahead < blocks_.size(); ++ahead) {
      Prefetch(reinterpret_cast<uintptr_t>(blocks_[ahead].tags.data()));
    }
    for (size_t i = FindEitherCode(block.tags.data(), begin, end, code, kSeveralTags); i < end;
         i = FindEitherCode(block.tags.data(), i + 1, end, code, kSeveralTags)) {
      if (needle.FoundIn(block.lines[i])) return n + (i - begin);
    }
    n += end - begin;
  }
  return npos;
}

size_t Document::FindFirst(const Needle& needle, size_t from, size_t to) const {
  size_t found = npos;
  ForEachContaining(needle, from, to, [&](size_t n) {
    found = n;
    return false;
  });
  return found;
}

size_t Document::FindLast(const Needle& needle, size_t from, size_t to) const {
  if (to > size_) to = size_;
  if (from >= to) return npos;
  const Location last = Locate(to - 1);
  size_t n = to;
  for (size_t b = last.block + 1; b-- > 0;) {
    const Block& block = blocks_[b];
    for (size_t i = (b == last.block ? last.offset + 1 : block.lines.size()); i-- > 0;) {
      --n;
      if (n < from) return npos;
      if (tagged_ && !TagCodeAdmits(block.tags[i], needle.tag_code())) continue;
      if (needle.FoundIn(block.lines[i])) return n;
    }
  }
  return npos;
}

size_t Document::FindPattern(std::span<const Needle> pattern, const Needle* also, size_t from,
                             size_t to) const {
  const size_t m = pattern.size();
  if (m == 0) return npos;
  if (to > size_) to = size_;
  if (to < m || from > to - m) return npos;
  size_t found = npos;
  ForEachContaining(pattern[0], from, to - m + 1, [&](size_t n) {
    if (also && !also->FoundIn(line(n))) return true;
    for (size_t k = 1; k < m; ++k) {
      if (!pattern[k].FoundIn(line(n + k))) return true;
    }
    found = n;
    return false;
  });
  return found;
}

}  // namespace xmlengine
