// The hidden holder frame TUFrameTUAU: its labels StatusAU1 to StatusAU6 carry the six texts of
// the new-version status line, so that a language pack translates them like any frame; after a
// translation they are copied into the texts the check builds its status from.
#pragma once

#include <QWidget>

#include "ui/configurator/control_registry.h"
#include "updates/new_version_check.h"

namespace ui {

class UpdateStatusFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kFrameName[] = "TUFrameTUAU";
  explicit UpdateStatusFrame(QWidget* parent);
  const ControlRegistry& controls() const { return controls_; }
  // The six texts as the labels now read (StatusAU1Click).
  updates::NewVersionStatusTexts Texts() const;

 private:
  ControlRegistry controls_;
};

// Copies the frame's texts into the check and rebuilds its status line: as a request when the
// line showed the request text in force before, else as a result (StatusAU1Click).
void CopyStatusTexts(const UpdateStatusFrame& frame, updates::NewVersionCheck& check);

}  // namespace ui
