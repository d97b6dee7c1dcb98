/*
 * Parses brace-nested key/value text into a VdfNode tree, using a hand-written Lexer and a
 * recursive Parser. The Lexer yields string, brace, end and bad tokens, skipping blanks and //
 * comments and counting lines as it goes. The Parser reads a key and then a value, and recurses
 * into ReadEntries for each block it opens. The first error is recorded with its line and stops
 * all further reading, while the entries already read stay in the tree. Node lookups ignore ASCII
 * case and return the first match.
 */
#include "platform/vdf_reader.h"

#include "platform/text.h"

namespace platform {
namespace {

// Steam's files nest a few levels; a deeper text is no file of theirs and must not exhaust the
// stack.
constexpr int kMaxDepth = 32;

enum class TokenKind { kString, kOpen, kClose, kEnd, kBad };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // A bare token runs until a blank, a brace or a quote, so `key{` splits into a key and an open
  // brace. A "//" inside a bare token does not end it.
  Token Next() {
    SkipBlanksAndComments();
    if (pos_ >= text_.size()) return {TokenKind::kEnd, {}};
    const char c = text_[pos_];
    if (c == '{') {
      ++pos_;
      return {TokenKind::kOpen, {}};
    }
    if (c == '}') {
      ++pos_;
      return {TokenKind::kClose, {}};
    }
    if (c == '"') return Quoted();
    std::string bare;
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '{' &&
           text_[pos_] != '}' && text_[pos_] != '"') {
      bare += text_[pos_++];
    }
    return {TokenKind::kString, bare};
  }

  // A conditional such as [$WIN32] after a value applies to other systems' readers only.
  void SkipConditional() {
    SkipBlanksAndComments();
    if (pos_ < text_.size() && text_[pos_] == '[') {
      const size_t end = text_.find(']', pos_);
      pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    }
  }

  int line() const { return line_; }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  // A comment stops at its newline without consuming it, so the next pass of the loop counts that
  // line.
  void SkipBlanksAndComments() {
    while (pos_ < text_.size()) {
      if (text_[pos_] == '\n') ++line_;
      if (IsBlank(text_[pos_])) {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  Token Quoted() {
    ++pos_;
    std::string out;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return {TokenKind::kString, out};
      if (c == '\n') ++line_;
      // Only \n and \t are translated; any other escaped character, a quote or backslash included,
      // is kept as itself. A backslash that is the last character is kept as it is.
      if (c == '\\' && pos_ < text_.size()) {
        const char e = text_[pos_++];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        continue;
      }
      out += c;
    }
    return {TokenKind::kBad, "unterminated string"};
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : lexer_(text) {}

  VdfDocument Run() {
    VdfDocument doc;
    doc.root.block = true;
    ReadEntries(doc.root, 0, /*top=*/true);
    doc.problem = problem_;
    return doc;
  }

 private:
  // Reads entries into `block` until its closing brace (or the end, at top level).
  void ReadEntries(VdfNode& block, int depth, bool top) {
    // Checking problem_ on each pass makes every level return once a nested call has failed, so
    // the first error unwinds the whole recursion.
    while (problem_.empty()) {
      Token key = lexer_.Next();
      if (key.kind == TokenKind::kEnd) {
        if (!top) Fail("a block is not closed");
        return;
      }
      if (key.kind == TokenKind::kClose) {
        if (top) Fail("a closing brace without its block");
        return;
      }
      if (key.kind != TokenKind::kString) {
        Fail(key.kind == TokenKind::kBad ? key.text : "a block without a key");
        return;
      }
      Token value = lexer_.Next();
      VdfNode node;
      node.key = std::move(key.text);
      if (value.kind == TokenKind::kString) {
        node.value = std::move(value.text);
        lexer_.SkipConditional();
        block.children.push_back(std::move(node));
      } else if (value.kind == TokenKind::kOpen) {
        // The depth limit bounds the recursion of ReadEntries.
        if (depth + 1 > kMaxDepth) {
          Fail("blocks nested too deep");
          return;
        }
        node.block = true;
        // The block is appended even when reading it failed, so a file cut short keeps its partial
        // block.
        ReadEntries(node, depth + 1, false);
        block.children.push_back(std::move(node));
      } else {
        Fail(value.kind == TokenKind::kBad ? value.text : "a key without a value");
        return;
      }
    }
  }

  // Only the first problem is kept, tagged with the lexer's current line.
  void Fail(const std::string& what) {
    if (problem_.empty()) problem_ = what + " (line " + std::to_string(lexer_.line()) + ")";
  }

  Lexer lexer_;
  std::string problem_;
};

}  // namespace

const VdfNode* VdfNode::Child(std::string_view child_key) const {
  for (const auto& child : children) {
    if (EqualsNoCase(child.key, child_key)) return &child;
  }
  return nullptr;
}

std::optional<std::string> VdfNode::Text(std::string_view child_key) const {
  for (const auto& child : children) {
    if (!child.block && EqualsNoCase(child.key, child_key)) return child.value;
  }
  return std::nullopt;
}

VdfDocument ParseVdf(std::string_view text) { return Parser(text).Run(); }

}  // namespace platform
