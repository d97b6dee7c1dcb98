// What the update-check windows and the settings frame ask of the run's update checks: the checks
// themselves and the starts that also drive their timers.
#pragma once

#include "updates/component_check.h"
#include "updates/new_version_check.h"

namespace ui {

class UpdateCheckHost {
 public:
  virtual ~UpdateCheckHost() = default;
  virtual updates::NewVersionCheck& new_version_check() = 0;
  virtual updates::ComponentCheck& component_check() = 0;
  // "Проверить сейчас" of the settings frame: a forced new-version check; true when started.
  virtual bool CheckNewVersionNow() = 0;
  // "Проверить сейчас" of the component window: a forced component check.
  virtual void CheckComponentsNow() = 0;
  // A component check is running (its timer polls).
  virtual bool ComponentCheckRunning() const = 0;
  // Takes over a complete delivered list and announces it (Yes/No when no component window is
  // open); true when the user asked to open the window.
  virtual bool TakeOverComponentList() = 0;
};

}  // namespace ui
