/*
 * Reads an XDR schema document into a table of element types and validates a parsed XML document
 * against it. Parse keeps each top-level <ElementType> with its content kind, child order, data
 * type and the occurrence bounds of the children it names, and gives up with a problem text on
 * anything it cannot read. Validate starts at the root's declared type. ValidateElement checks the
 * content kind and text value, hands the child list to ValidateChildren for order and counts, then
 * recurses into each declared child. Findings build up in one vector, each with the line and
 * record label of the element concerned.
 */
#include "generation/mod_check/xdr_schema.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace generation::mod_check {
namespace {

// A null libxml2 string reads as empty.
std::string_view Chars(const xmlChar* text) {
  return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

// An attribute by its local name, whatever its namespace ("dt:type" is "type").
std::optional<std::string> Attribute(const XmlNode* element, std::string_view name) {
  // Matches the local name only and joins the text of all the attribute's child nodes into its
  // value; an absent attribute gives nullopt and an empty one gives "".
  for (const xmlAttr* attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (Chars(attribute->name) != name) continue;
    std::string value;
    for (const xmlNode* text = attribute->children; text != nullptr; text = text->next) {
      value += Chars(text->content);
    }
    return value;
  }
  return std::nullopt;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Maps XDR data type names to the four classes the check tells apart; any other name gives
// nullopt.
std::optional<DataType> DataTypeOf(std::string_view name) {
  if (name == "string") return DataType::kString;
  if (name == "int" || name == "i1" || name == "i2" || name == "i4" || name == "i8" ||
      name == "ui1" || name == "ui2" || name == "ui4" || name == "ui8") {
    return DataType::kInt;
  }
  if (name == "boolean") return DataType::kBoolean;
  if (name == "float" || name == "number" || name == "r4" || name == "r8") return DataType::kFloat;
  return std::nullopt;
}

std::string Tag(std::string_view name) { return "<" + std::string(name) + ">"; }

std::string Names(const std::vector<Particle>& particles) {
  std::string names;
  for (const Particle& particle : particles) {
    if (!names.empty()) names += ", ";
    names += Tag(particle.name);
  }
  return names;
}

// Only an absent value, "*", "0" and "1" are read: absent gives `standard`, "*" gives kUnbounded,
// and any other text, e.g. "2", gives nullopt, which makes Parse fail.
std::optional<int> Occurs(const std::optional<std::string>& text, int standard) {
  if (!text) return standard;
  if (*text == "*") return kUnbounded;
  if (*text == "0") return 0;
  if (*text == "1") return 1;
  return std::nullopt;
}

// Whether one more occurrence fits after `count`: with max 1, count 0 allows and count 1 does not,
// and a max of 0 never allows.
bool Allows(const Particle& particle, int count) {
  return particle.max == kUnbounded || count < particle.max;
}

}  // namespace

std::string_view DataTypeName(DataType type) {
  switch (type) {
    case DataType::kInt:
      return "int";
    case DataType::kBoolean:
      return "boolean";
    case DataType::kFloat:
      return "float";
    case DataType::kString:
      return "string";
    case DataType::kNone:
      break;
  }
  return "text";
}

bool IsValueOf(DataType type, std::string_view text) {
  switch (type) {
    // These accept any text, including empty text.
    case DataType::kNone:
    case DataType::kString:
      return true;
    case DataType::kBoolean:
      // Only "0" and "1": "true" is not a boolean here.
      return text == "0" || text == "1";
    case DataType::kInt: {
      // An optional sign, then at least one digit and nothing else: "-12" passes, while "+" and
      // "1.0" do not.
      size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
      if (i == text.size()) return false;
      return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(), IsDigit);
    }
    case DataType::kFloat: {
      // Digits before and after an optional point are counted together, so ".5" and "5." pass but
      // "." does not. An exponent needs at least one digit, so "1e" fails and "1e-3" passes.
      size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
      size_t digits = 0;
      while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
      if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
      }
      if (digits == 0) return false;
      if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (i == text.size() || !IsDigit(text[i])) return false;
        while (i < text.size() && IsDigit(text[i])) ++i;
      }
      // Trailing characters of any kind fail, e.g. "1.5f".
      return i == text.size();
    }
  }
  return false;
}

// On failure, returns nullopt with `problem` naming the first thing that could not be read.
// Children of the root other than <ElementType> are ignored.
std::optional<XdrSchema> XdrSchema::Parse(std::string_view bytes, std::string& problem) {
  const ParsedXml parsed = ParseXml(bytes);
  const XmlNode* root = RootElement(parsed);
  if (root == nullptr) {
    problem =
        "not well-formed (line " + std::to_string(parsed.error_line) + ": " + parsed.error + ")";
    return std::nullopt;
  }
  if (Name(root) != "Schema") {
    problem = "its root is " + Tag(Name(root)) + ", not <Schema>";
    return std::nullopt;
  }
  XdrSchema schema;
  for (const XmlNode* node = FirstChildElement(root); node != nullptr; node = NextElement(node)) {
    if (Name(node) != "ElementType") continue;
    const std::string where = "line " + std::to_string(Line(node)) + ": ";
    ElementType type;
    const auto name = Attribute(node, "name");
    if (!name || name->empty()) {
      problem = where + "an <ElementType> without a name";
      return std::nullopt;
    }
    type.name = *name;
    // Content is mixed when the attribute is absent.
    const std::string content = Attribute(node, "content").value_or("mixed");
    if (content == "eltOnly") {
      type.content = Content::kEltOnly;
    } else if (content == "textOnly") {
      type.content = Content::kTextOnly;
    } else if (content == "empty") {
      type.content = Content::kEmpty;
    } else if (content == "mixed") {
      type.content = Content::kMixed;
    } else {
      problem = where + "content=\"" + content + "\" is none of eltOnly, textOnly, empty, mixed";
      return std::nullopt;
    }
    // The order defaults to many for mixed content and to seq otherwise.
    const std::string order =
        Attribute(node, "order").value_or(type.content == Content::kMixed ? "many" : "seq");
    if (order == "seq") {
      type.order = Order::kSeq;
    } else if (order == "one") {
      type.order = Order::kOne;
    } else if (order == "many") {
      type.order = Order::kMany;
    } else {
      problem = where + "order=\"" + order + "\" is none of seq, one, many";
      return std::nullopt;
    }
    // Used for the type attribute of the <ElementType> and of a <datatype> child. The last one
    // read wins, and with neither the type keeps ElementType's default.
    const auto set_type = [&](const XmlNode* holder) {
      const auto text = Attribute(holder, "type");
      if (!text) return true;
      // Data types the check does not know are taken as text.
      type.type = DataTypeOf(*text).value_or(DataType::kString);
      return true;
    };
    set_type(node);
    for (const XmlNode* part = FirstChildElement(node); part != nullptr; part = NextElement(part)) {
      const std::string_view part_name = Name(part);
      if (part_name == "datatype") {
        set_type(part);
      } else if (part_name == "element") {
        Particle particle;
        const auto child = Attribute(part, "type");
        // minOccurs and maxOccurs both default to 1. A minOccurs of "*" is refused, as are a
        // missing type and unreadable bounds.
        const auto min = Occurs(Attribute(part, "minOccurs"), 1);
        const auto max = Occurs(Attribute(part, "maxOccurs"), 1);
        if (!child || child->empty() || !min || !max || *min == kUnbounded) {
          problem = "line " + std::to_string(Line(part)) + ": an <element> of " + Tag(type.name) +
                    " without a type, or with minOccurs/maxOccurs other than 0, 1 or *";
          return std::nullopt;
        }
        particle.name = *child;
        particle.min = *min;
        particle.max = *max;
        type.children.push_back(std::move(particle));
      } else if (part_name == "group") {
        // <group> is refused outright, while any other child of <ElementType> is passed over.
        problem = "line " + std::to_string(Line(part)) + ": " + Tag(type.name) +
                  " uses <group>, which the check does not read";
        return std::nullopt;
      }
    }
    std::string key = type.name;
    // A later <ElementType> with the same name replaces the earlier one.
    schema.types_.insert_or_assign(std::move(key), std::move(type));
  }
  return schema;
}

const ElementType* XdrSchema::Find(std::string_view name) const {
  const auto it = types_.find(std::string(name));
  return it == types_.end() ? nullptr : &it->second;
}

std::vector<Violation> XdrSchema::Validate(const XmlNode* root) const {
  std::vector<Violation> out;
  // Only a root whose name is declared is checked; otherwise the single violation carries no
  // record label.
  const ElementType* type = Find(Name(root));
  if (type == nullptr) {
    out.push_back({Line(root), {}, "the root element " + Tag(Name(root)) + " is not declared"});
    return out;
  }
  ValidateElement(root, *type, out);
  return out;
}

void XdrSchema::ValidateElement(const XmlNode* element, const ElementType& type,
                                std::vector<Violation>& out) const {
  const auto report = [&](const XmlNode* at, std::string message) {
    out.push_back({Line(at), RecordLabel(at), std::move(message)});
  };
  const std::string tag = Tag(type.name);
  // Empty and textOnly types end here, since they take no children; eltOnly and mixed go on to
  // their children.
  switch (type.content) {
    case Content::kEmpty:
      // Empty means neither child elements nor text.
      if (HasElementChildren(element) || !Text(element).empty()) {
        report(element, tag + " must be empty");
      }
      return;
    case Content::kTextOnly: {
      if (HasElementChildren(element)) {
        report(element, tag + " holds elements, but takes only text");
        return;
      }
      const std::string text = Text(element);
      if (!IsValueOf(type.type, text)) {
        report(element, tag + " holds \"" + text + "\", which is not " +
                            (type.type == DataType::kInt ? "an " : "a ") +
                            std::string(DataTypeName(type.type)));
      }
      return;
    }
    case Content::kEltOnly:
      // A text finding for eltOnly does not stop the check of the children.
      if (!Text(element).empty()) report(element, tag + " holds text, but takes only elements");
      break;
    case Content::kMixed:
      break;
  }
  // Order and counts are checked first over the whole child list; the loop then descends only into
  // children named by a particle of this type.
  ValidateChildren(element, type, out);
  for (const XmlNode* child = FirstChildElement(element); child != nullptr;
       child = NextElement(child)) {
    const std::string_view name = Name(child);
    const bool allowed = std::any_of(type.children.begin(), type.children.end(),
                                     [&](const Particle& p) { return p.name == name; });
    if (!allowed) continue;  // reported by ValidateChildren
    const ElementType* child_type = Find(name);
    // A child named by a particle but never declared as an <ElementType> is reported and not
    // descended into.
    if (child_type == nullptr) {
      report(child, "the schema declares no " + Tag(name));
      continue;
    }
    ValidateElement(child, *child_type, out);
  }
}

void XdrSchema::ValidateChildren(const XmlNode* element, const ElementType& type,
                                 std::vector<Violation>& out) const {
  const auto report = [&](const XmlNode* at, std::string message) {
    out.push_back({Line(at), RecordLabel(at), std::move(message)});
  };
  const std::string tag = Tag(type.name);
  const std::vector<Particle>& particles = type.children;
  std::vector<const XmlNode*> children;
  for (const XmlNode* child = FirstChildElement(element); child != nullptr;
       child = NextElement(child)) {
    children.push_back(child);
  }
  const auto declared = [&](std::string_view name) {
    return std::any_of(particles.begin(), particles.end(),
                       [&](const Particle& p) { return p.name == name; });
  };

  // For one and many, position does not matter: only per-particle counts, matched by name, are
  // checked.
  if (type.order != Order::kSeq) {
    std::vector<int> counts(particles.size(), 0);
    int total = 0;
    for (const XmlNode* child : children) {
      const auto it = std::find_if(particles.begin(), particles.end(),
                                   [&](const Particle& p) { return p.name == Name(child); });
      if (it == particles.end()) {
        report(child, Tag(Name(child)) + " is not allowed in " + tag);
        continue;
      }
      int& count = counts[static_cast<size_t>(it - particles.begin())];
      // Each occurrence beyond max is reported but still counted.
      if (!Allows(*it, count)) {
        report(child, Tag(Name(child)) + " appears more often than " + tag + " allows");
      }
      ++count;
      ++total;
    }
    if (type.order == Order::kOne) {
      const bool optional = std::any_of(particles.begin(), particles.end(),
                                        [](const Particle& p) { return p.min == 0; });
      // For one, children of two or more different particles are an error; several children of one
      // particle are left to the max check above. No child at all is an error only when no
      // particle has minOccurs 0.
      if (total > 1 &&
          std::count_if(counts.begin(), counts.end(), [](int c) { return c > 0; }) > 1) {
        report(element, tag + " takes only one of " + Names(particles));
      } else if (total == 0 && !optional && !particles.empty()) {
        report(element, tag + " lacks one of " + Names(particles));
      }
      return;
    }
    // For many, each particle must reach its minOccurs.
    for (size_t k = 0; k < particles.size(); ++k) {
      if (counts[k] < particles[k].min) {
        report(element, tag + " lacks the required " + Tag(particles[k].name));
      }
    }
    return;
  }

  // In sequence. An element found before a required one that comes later is out of order; the
  // required one is then passed over silently where it stands, so that a swap is one finding.
  size_t i = 0;
  // i is the particle being filled and count the number of children it has taken; the children are
  // walked once, and i only moves forward.
  int count = 0;
  std::set<std::string, std::less<>> reported_late;
  for (size_t c = 0; c < children.size(); ++c) {
    const XmlNode* child = children[c];
    const std::string_view name = Name(child);
    // A child matching the current particle is taken while its max allows.
    if (i < particles.size() && particles[i].name == name && Allows(particles[i], count)) {
      ++count;
      continue;
    }
    // Otherwise, look ahead for a later particle with this name; when the name is the current
    // particle's and its max is reached, the search starts after it.
    size_t j = i < particles.size() && particles[i].name == name ? i + 1 : i;
    while (j < particles.size() && particles[j].name != name) ++j;
    if (j < particles.size()) {
      for (size_t k = i; k < j; ++k) {
        // Particles passed over must already have reached their minimum; only the current one can
        // have taken any children.
        const int had = k == i ? count : 0;
        if (had >= particles[k].min) continue;
        const std::string& wanted = particles[k].name;
        const bool later =
            std::any_of(children.begin() + static_cast<std::ptrdiff_t>(c) + 1, children.end(),
                        [&](const XmlNode* n) { return Name(n) == wanted; });
        // A skipped required particle that still appears later is an ordering fault, not an
        // absence, and is remembered so that its late occurrence is not reported again. With
        // particles A, B and children B, A, the <B> gives one out-of-order finding and the later
        // <A> is passed over.
        if (later) {
          report(child, Tag(name) + " is out of order in " + tag + ": " + Tag(wanted) +
                            " must come before it");
          reported_late.insert(wanted);
        } else {
          report(child, tag + " lacks the required " + Tag(wanted) + " (before " + Tag(name) + ")");
        }
      }
      // The found particle becomes current, with this child as its first.
      i = j;
      count = 1;
      continue;
    }
    // No later particle takes this name; if the name was reported as late, that one occurrence is
    // consumed without a finding.
    if (const auto late = reported_late.find(name); late != reported_late.end()) {
      reported_late.erase(late);
      continue;
    }
    // The rest splits three ways: a name no particle declares, an extra occurrence of the current
    // particle, or a particle that should have come earlier.
    if (!declared(name)) {
      report(child, Tag(name) + " is not allowed in " + tag);
    } else if (i < particles.size() && particles[i].name == name) {
      report(child, Tag(name) + " appears more often than " + tag + " allows");
    } else {
      report(child, Tag(name) + " is out of order in " + tag + ": it must come before " +
                        Tag(i < particles.size() ? particles[i].name : particles.back().name));
    }
  }
  // After the last child, the current particle and every later one must have reached their
  // minimum.
  for (size_t k = i; k < particles.size(); ++k) {
    const int had = k == i ? count : 0;
    if (had < particles[k].min) {
      report(element, tag + " lacks the required " + Tag(particles[k].name));
    }
  }
}

}  // namespace generation::mod_check
