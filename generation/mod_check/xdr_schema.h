// The part of XML-Data Reduced (XDR) schemas that the game's schemas use, read from a schema file
// and checked against a parsed document, as the game checks its files when it loads them:
// <ElementType name content="eltOnly|textOnly|empty|mixed" order="seq|one|many" dt:type>, its
// <element type minOccurs maxOccurs> children (and <datatype dt:type>); attributes, descriptions
// and the like are not checked. Undeclared elements are refused (a closed content model).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generation/mod_check/xml_tree.h"

namespace generation::mod_check {

enum class Content { kMixed, kTextOnly, kEltOnly, kEmpty };
enum class Order { kSeq, kOne, kMany };
enum class DataType { kNone, kString, kInt, kBoolean, kFloat };

struct Particle {
  std::string name;
  int min = 1;
  int max = 1;  // kUnbounded for "*"
};
inline constexpr int kUnbounded = -1;

struct ElementType {
  std::string name;
  Content content = Content::kMixed;
  Order order = Order::kMany;
  DataType type = DataType::kNone;
  std::vector<Particle> children;
};

struct Violation {
  int line = 0;
  std::string record;  // RecordLabel of the element concerned, or ""
  std::string message;
};

class XdrSchema {
 public:
  // nullopt, with `problem` set, when the text is no schema of this dialect.
  static std::optional<XdrSchema> Parse(std::string_view bytes, std::string& problem);

  const ElementType* Find(std::string_view name) const;
  // Every way the document departs from the schema, in document order.
  std::vector<Violation> Validate(const XmlNode* root) const;

 private:
  void ValidateElement(const XmlNode* element, const ElementType& type,
                       std::vector<Violation>& out) const;
  void ValidateChildren(const XmlNode* element, const ElementType& type,
                        std::vector<Violation>& out) const;

  std::unordered_map<std::string, ElementType> types_;
};

// Whether `text` (trimmed) is a value of the data type.
bool IsValueOf(DataType type, std::string_view text);
std::string_view DataTypeName(DataType type);

}  // namespace generation::mod_check
