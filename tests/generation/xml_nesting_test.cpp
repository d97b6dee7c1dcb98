/*
 * Checks NestingProblem against a table of XML texts: each text is loaded into an
 * xmlengine::Document, and the call must return no value when the tags nest properly, or else the
 * exact message that names the first tag or markup breaking the nesting.
 */
#include "generation/xml_nesting.h"

#include <gtest/gtest.h>

#include <string>

namespace generation {
namespace {

TEST(XmlNestingTest, FindsTheFirstTagThatBreaksTheNesting) {
  struct Case {
    const char* text;
    std::optional<std::string> problem;
  };
  // The declaration, comments, CDATA, DOCTYPE and a '>' inside a quoted attribute are not read as
  // tags, and lines are counted from one at each CRLF.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\r\n<A>\r\n\t<B x=\"1>2\">t</B>\r\n\t<C/>\r\n</A>\r\n", {}},
      {"<!-- <A> in a comment\r\n spans lines </B> -->\r\n<A><![CDATA[</A>]]></A>\r\n", {}},
      {"<A>\r\n\t<B>\r\n</A>\r\n", "</A> on line 3 closes <B>"},
      {"<A>\r\n</A>\r\n</A>\r\n", "</A> on line 3 closes nothing"},
      {"<A>\r\n\t<B/>\r\n", "<A> is not closed"},
      {"<A>\r\n\t<B \r\n", "a markup opened on line 2 never ends"},
      {"<A>\r\n<!-- open\r\n</A>\r\n", "a markup opened on line 2 never ends"},
      {"<A/>\r\n<A/>\r\n", "a second root element <A> on line 2"},
      {"<A>\r\n< B>\r\n</A>\r\n", "a tag without a name on line 2"},
      {"<A><!DOCTYPE x></A>", {}},
  };
  for (const Case& c : cases) {
    xmlengine::Document document;
    document.Assign(c.text);
    EXPECT_EQ(NestingProblem(document), c.problem) << c.text;
  }
}

}  // namespace
}  // namespace generation
