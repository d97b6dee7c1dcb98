/*
 * Keeps the six status texts of the new-version check in hidden labels, one text per label, so
 * that a translation reaches them like any frame and Texts reads them back. kLabels and TextOf
 * share one order, index 0 to 5, and that pairing decides which label carries which text.
 */
#include "ui/configurator/update_status_frame.h"

#include <QLabel>

#include "errors/guard.h"
#include "platform/text.h"
#include "ui/qt_edge/ansi_text.h"

namespace ui {
namespace {

constexpr const char* kLabels[] = {"StatusAU1", "StatusAU2", "StatusAU3",
                                   "StatusAU4", "StatusAU5", "StatusAU6"};

// index must lie in 0..5; the pointer refers into the caller's texts.
std::string* TextOf(updates::NewVersionStatusTexts& texts, int index) {
  std::string* fields[] = {&texts.module_missing, &texts.requesting,     &texts.new_version,
                           &texts.unknown,        &texts.no_new_version, &texts.switched_off};
  return fields[index];
}

}  // namespace

UpdateStatusFrame::UpdateStatusFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(kFrameName);
  hide();
  updates::NewVersionStatusTexts texts = updates::BuiltInNewVersionStatusTexts();
  for (int i = 0; i < 6; ++i)
    AddHiddenLabel(controls_, this, kLabels[i], FromAnsi(*TextOf(texts, i)));
}

updates::NewVersionStatusTexts UpdateStatusFrame::Texts() const {
  updates::NewVersionStatusTexts texts;
  for (int i = 0; i < 6; ++i)
    *TextOf(texts, i) = ToAnsi(controls_.FindAs<QLabel>(kLabels[i])->text());
  return texts;
}

void CopyStatusTexts(const UpdateStatusFrame& frame, updates::NewVersionCheck& check) {
  errors::Guarded("AUT.001-01", [&] {
    // The test runs before the texts are replaced: a status equal, ignoring case, to a space plus
    // the old request text stays a request (0) in the new texts; anything else is rebuilt as a
    // result (1).
    const bool requesting = platform::EqualsNoCase(check.status(), " " + check.texts().requesting);
    check.texts() = frame.Texts();
    check.RefreshStatus(requesting ? 0 : 1);
  });
}

}  // namespace ui
