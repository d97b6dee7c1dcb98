#include "ui/qt_edge/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

// A text that comes back to the features (a tooltip read back as a box's caption, an edit's
// text) must keep its CR LF; only what is merely shown may lose the CR.
TEST(AnsiTextTest, RoundTripKeepsEveryByteAndDisplayBreaksAtLf) {
  const std::string ansi = platform::Ansi("Строка 1\r\nСтрока 2\r\n\r\nКонец");
  EXPECT_EQ(ToAnsi(FromAnsi(ansi)), ansi);
  EXPECT_EQ(FromAnsiForDisplay(ansi), QString::fromUtf8("Строка 1\nСтрока 2\n\nКонец"));
  EXPECT_EQ(ToAnsi(U("Строка")), platform::Ansi("Строка"));
}

}  // namespace
}  // namespace ui
