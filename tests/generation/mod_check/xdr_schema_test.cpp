/*
 * Tests the checker for the XML-Data schema dialect by parsing one fixed schema and validating
 * small records against it. Each record body is wrapped in an <Infos>/<Info> document, and each
 * finding is rendered as "line record: message". The whole list of findings is then compared with
 * the expected one, so order, count and wording all matter. Further tests cover a root or child
 * type the schema never declares, the exact problem text for schemas the parser refuses, and which
 * texts each data type accepts.
 */
#include "generation/mod_check/xdr_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace generation::mod_check {
namespace {

// A record of four elements in sequence, one optional, with data types; a list that takes one
// of two kinds; a list in any order; an empty marker.
constexpr char kSchema[] = R"(<?xml version="1.0"?>
<Schema xmlns="urn:schemas-microsoft-com:xml-data" xmlns:dt="urn:schemas-microsoft-com:datatypes">
  <ElementType name="Type" content="textOnly"/>
  <ElementType name="iCost" content="textOnly" dt:type="int"/>
  <ElementType name="bFlag" content="textOnly"><datatype dt:type="boolean"/></ElementType>
  <ElementType name="fScale" content="textOnly" dt:type="float"/>
  <ElementType name="Marker" content="empty"/>
  <ElementType name="A" content="textOnly"/>
  <ElementType name="B" content="textOnly"/>
  <ElementType name="Either" content="eltOnly" order="one">
    <element type="A"/>
    <element type="B"/>
  </ElementType>
  <ElementType name="Bag" content="eltOnly" order="many">
    <element type="A" maxOccurs="1"/>
    <element type="B" minOccurs="1" maxOccurs="*"/>
  </ElementType>
  <ElementType name="Info" content="eltOnly">
    <element type="Type"/>
    <element type="iCost"/>
    <element type="bFlag" minOccurs="0"/>
    <element type="fScale"/>
    <element type="Marker" minOccurs="0"/>
    <element type="Either" minOccurs="0"/>
    <element type="Bag" minOccurs="0"/>
  </ElementType>
  <ElementType name="Infos" content="eltOnly"><element type="Info" maxOccurs="*"/></ElementType>
</Schema>)";

// Parses the schema again on every call and validates one record built from `info_body`. The
// findings come back as strings, so a case can state its expectation as plain text.
std::vector<std::string> Check(const std::string& info_body) {
  std::string problem;
  const auto schema = XdrSchema::Parse(kSchema, problem);
  EXPECT_TRUE(schema) << problem;
  // A failed parse is already reported by the EXPECT above. A one-entry sentinel list is returned
  // so the case fails visibly instead of dereferencing an empty schema.
  if (!schema) return {"no schema"};
  // The record starts on line 2, its first child on line 3.
  const std::string document = "<Infos>\n<Info>\n" + info_body + "</Info>\n</Infos>\n";
  // A body that is not well-formed never reaches the validator. The sentinel "not well-formed"
  // makes the comparison fail with its reason.
  const ParsedXml parsed = ParseXml(document);
  EXPECT_NE(RootElement(parsed), nullptr) << parsed.error;
  if (RootElement(parsed) == nullptr) return {"not well-formed"};
  std::vector<std::string> lines;
  // Rendering each finding as "<line> <record>: <message>" lets one string pin down the place, the
  // record and the wording. The expectations show the record as its element name plus its Type
  // text, as in "Info T".
  for (const Violation& v : schema->Validate(RootElement(parsed))) {
    lines.push_back(std::to_string(v.line) + " " + v.record + ": " + v.message);
  }
  return lines;
}

// `what` labels a failing case. `expected` lists the findings in the order Validate yields them,
// and an empty list means the record is valid.
struct Case {
  const char* what;
  const char* body;
  std::vector<std::string> expected;
};

TEST(XdrSchemaTest, RecordsAgainstTheSchema) {
  const Case cases[] = {
      {"valid, optional ones left out",
       "<Type>T</Type>\n<iCost>-5</iCost>\n<fScale>1.5e3</fScale>\n",
       {}},
      {"valid, all of them",
       "<Type>T</Type>\n<iCost>+5</iCost>\n<bFlag>1</bFlag>\n<fScale>.5</fScale>\n<Marker/>\n"
       "<Either><B>x</B></Either>\n<Bag><B/><A/><B/></Bag>\n",
       {}},
      {"two elements swapped: one finding",
       "<iCost>5</iCost>\n<Type>T</Type>\n<fScale>1</fScale>\n",
       {"3 Info T: <iCost> is out of order in <Info>: <Type> must come before it"}},
      {"a required element missing",
       "<Type>T</Type>\n<fScale>1</fScale>\n",
       {"4 Info T: <Info> lacks the required <iCost> (before <fScale>)"}},
      {"a required element missing at the end",
       "<Type>T</Type>\n<iCost>5</iCost>\n",
       {"2 Info T: <Info> lacks the required <fScale>"}},
      {"an element the record does not take",
       "<Type>T</Type>\n<iCost>5</iCost>\n<iPower>3</iPower>\n<fScale>1</fScale>\n",
       {"5 Info T: <iPower> is not allowed in <Info>"}},
      {"an element given twice",
       "<Type>T</Type>\n<iCost>5</iCost>\n<iCost>6</iCost>\n<fScale>1</fScale>\n",
       {"5 Info T: <iCost> appears more often than <Info> allows"}},
      {"an element after the place it belongs",
       "<Type>T</Type>\n<iCost>5</iCost>\n<fScale>1</fScale>\n<bFlag>0</bFlag>\n",
       {"6 Info T: <bFlag> is out of order in <Info>: it must come before <fScale>"}},
      {"values of the wrong type",
       "<Type>T</Type>\n<iCost>5.0</iCost>\n<bFlag>true</bFlag>\n<fScale>1e</fScale>\n",
       {"4 Info T: <iCost> holds \"5.0\", which is not an int",
        "5 Info T: <bFlag> holds \"true\", which is not a boolean",
        "6 Info T: <fScale> holds \"1e\", which is not a float"}},
      {"an empty int",
       "<Type>T</Type>\n<iCost/>\n<fScale>1</fScale>\n",
       {"4 Info T: <iCost> holds \"\", which is not an int"}},
      {"wrong content",
       "<Type>T</Type>\n<iCost><A/></iCost>\n<fScale>1</fScale>\n<Marker>x</Marker>\n"
       "<Either>text</Either>\n",
       {"4 Info T: <iCost> holds elements, but takes only text", "6 Info T: <Marker> must be empty",
        "7 Info T: <Either> holds text, but takes only elements",
        "7 Info T: <Either> lacks one of <A>, <B>"}},
      {"order one and many",
       "<Type>T</Type>\n<iCost>1</iCost>\n<fScale>1</fScale>\n<Either><A/><B/></Either>\n"
       "<Bag><A/><A/></Bag>\n",
       {"6 Info T: <Either> takes only one of <A>, <B>",
        "7 Info T: <A> appears more often than <Bag> allows",
        "7 Info T: <Bag> lacks the required <B>"}},
  };
  // The full list is compared, so an extra, missing or reordered finding fails the case.
  for (const Case& c : cases) {
    EXPECT_EQ(Check(c.body), c.expected) << c.what;
  }
}

// The schema refers to an <X> it never declares, yet Parse accepts it (ASSERT_TRUE). The missing
// declaration shows up only when a document uses it.
TEST(XdrSchemaTest, AnUndeclaredRootOrChildType) {
  std::string problem;
  const auto schema = XdrSchema::Parse(
      R"(<Schema><ElementType name="R" content="eltOnly"><element type="X"/></ElementType></Schema>)",
      problem);
  ASSERT_TRUE(schema) << problem;
  const ParsedXml other = ParseXml("<Other/>");
  // The size is asserted before indexing [0], so a wrong count stops the test instead of reading
  // past the end.
  ASSERT_EQ(schema->Validate(RootElement(other)).size(), 1u);
  EXPECT_EQ(schema->Validate(RootElement(other))[0].message,
            "the root element <Other> is not declared");
  // Here the root <R> is declared, so the one finding is about its undeclared child <X>.
  const ParsedXml root = ParseXml("<R><X/></R>");
  ASSERT_EQ(schema->Validate(RootElement(root)).size(), 1u);
  EXPECT_EQ(schema->Validate(RootElement(root))[0].message, "the schema declares no <X>");
}

// Each text must be refused by Parse, and the problem string must match exactly. That string is
// the only report a user gets for a refused schema.
TEST(XdrSchemaTest, SchemasOutsideTheDialectAreRefused) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"<Schema><ElementType/></Schema>", "line 1: an <ElementType> without a name"},
      {R"(<Schema><ElementType name="A" content="any"/></Schema>)",
       "line 1: content=\"any\" is none of eltOnly, textOnly, empty, mixed"},
      {R"(<Schema><ElementType name="A" content="eltOnly" order="all"/></Schema>)",
       "line 1: order=\"all\" is none of seq, one, many"},
      {R"(<Schema><ElementType name="A" content="eltOnly"><element type="B" maxOccurs="2"/></ElementType></Schema>)",
       "line 1: an <element> of <A> without a type, or with minOccurs/maxOccurs other than 0, 1 or "
       "*"},
      {R"(<Schema><ElementType name="A" content="eltOnly"><group order="one"/></ElementType></Schema>)",
       "line 1: <A> uses <group>, which the check does not read"},
      {"<ElementType/>", "its root is <ElementType>, not <Schema>"},
      {"<Schema>", "not well-formed (line 1: Premature end of data in tag Schema line 1)"},
  };
  for (const auto& c : cases) {
    std::string problem;
    // Parse's result is tested only for falsehood. The message comes back through the `problem`
    // out-parameter.
    EXPECT_FALSE(XdrSchema::Parse(c.text, problem)) << c.text;
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

// Checks the value rules one text at a time. int takes an optional sign but not an empty text, a
// lone sign or inner spaces. boolean takes "0" but not "2". float takes a missing leading or
// trailing digit group and an exponent, but not a lone "." or a suffix. string takes anything,
// even "".
TEST(XdrSchemaTest, DataTypeValues) {
  const struct {
    DataType type;
    const char* text;
    bool valid;
  } cases[] = {
      {DataType::kInt, "0", true},      {DataType::kInt, "-12", true},
      {DataType::kInt, "", false},      {DataType::kInt, "-", false},
      {DataType::kInt, "1 2", false},   {DataType::kBoolean, "0", true},
      {DataType::kBoolean, "2", false}, {DataType::kFloat, "-0.25", true},
      {DataType::kFloat, "3.", true},   {DataType::kFloat, "1E-5", true},
      {DataType::kFloat, ".", false},   {DataType::kFloat, "1.0f", false},
      {DataType::kString, "any", true}, {DataType::kString, "", true},
  };
  for (const auto& c : cases) {
    // DataTypeName names the type in the failure message, next to the text that was tested.
    EXPECT_EQ(IsValueOf(c.type, c.text), c.valid)
        << DataTypeName(c.type) << " \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace generation::mod_check
