// Message boxes and the desktop's services for the features, with Qt; both programs install one.
#pragma once

#include <QWidget>

#include "platform/dialogs.h"

namespace ui {

inline platform::WindowRef RefOf(QWidget* widget) {
  return reinterpret_cast<platform::WindowRef>(widget);
}
inline QWidget* WidgetOf(platform::WindowRef ref) { return reinterpret_cast<QWidget*>(ref); }

class QtDialogs : public platform::Dialogs {
 public:
  // How a system-modal box (kMbSystemModal) shows: modal to the whole program; where boxes may
  // open with no visible owner (the installer before and after its window), also kept above
  // every other window.
  enum class SystemModal { kProgramModal, kProgramModalOnTop };

  // `owner` is the window boxes open over and BringToFront raises when the caller names none
  // (0); boxes open over it only while it is visible.
  explicit QtDialogs(QWidget* owner = nullptr,
                     SystemModal system_modal = SystemModal::kProgramModal)
      : owner_(owner), system_modal_(system_modal) {}
  void set_owner(QWidget* owner) { owner_ = owner; }

  // Shown on the interface thread; a run's thread waits for the answer.
  int MessageBox(platform::WindowRef owner, std::string_view text, std::string_view caption,
                 unsigned flags) override;
  void BringToFront(platform::WindowRef window) override;
  void Beep() override;
  // A text with "://" or "mailto:" is a link; anything else a local file.
  bool ShellOpen(std::string_view target) override;

 private:
  int ShowBox(platform::WindowRef owner, std::string_view text, std::string_view caption,
              unsigned flags);

  QWidget* owner_;
  SystemModal system_modal_;
};

}  // namespace ui
