// The options of the external components as configuration files, the report and the snapshot see
// them. The main window's component page implements it; a window without components has none.
#pragma once

#include <string>
#include <vector>

#include "platform/ini_file.h"

namespace config {

struct ExternalOption;

// One saved value of a component's control, in row order.
struct ExternalSetting {
  std::string key;       // component folder + "_" + option ID
  bool boolean = false;  // a check box or radio button (else an index or a position)
  int value = 0;
};

class ExternalSettings {
 public:
  virtual ~ExternalSettings() = default;
  // Every control's value in row order; a listed check box gives its checked state and then its
  // list's index under the same key.
  virtual std::vector<ExternalSetting> Settings() const = 0;
  // The own state of every check box that shares its key with its list.
  virtual std::vector<ExternalSetting> ListedCheckBoxes() const = 0;
  // Sets the rows from a configuration file, in row order, through their click rules.
  virtual void Read(const platform::IniFile& file) = 0;
  // The switches and value editors as generation reads them, in row order.
  virtual std::vector<ExternalOption> Options() const = 0;
  // The loaded components' folder names, in panel order.
  virtual std::vector<std::string> Components() const = 0;
};

}  // namespace config
