/*
 * Looks up and lists the registered objects. Entries are QPointers, so an object destroyed
 * elsewhere reads as null and is skipped rather than returned.
 */
#include "ui/configurator/control_registry.h"

#include "platform/text.h"

namespace ui {

// A linear scan in registration order; when two names match ignoring ASCII case, the first
// registered one wins.
QObject* ControlRegistry::FindObject(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object && platform::EqualsNoCase(object->objectName().toStdString(), name)) {
      return object;
    }
  }
  return nullptr;
}

QWidget* ControlRegistry::Find(std::string_view name) const { return FindAs<QWidget>(name); }

std::vector<QWidget*> ControlRegistry::Controls() const {
  std::vector<QWidget*> list;
  for (const auto& object : objects_) {
    if (auto* widget = qobject_cast<QWidget*>(object)) list.push_back(widget);
  }
  return list;
}

std::vector<QObject*> ControlRegistry::Objects() const {
  std::vector<QObject*> list;
  for (const auto& object : objects_) {
    if (object) list.push_back(object);
  }
  return list;
}

QLabel* AddHiddenLabel(ControlRegistry& registry, QWidget* parent, const char* name,
                       const QString& text, const QString& hint) {
  auto* label = registry.Add(new QLabel(text, parent), name);
  if (!hint.isEmpty()) label->setToolTip(hint);
  // The label is only hidden: it stays registered and parented, so translation and lookups by name
  // still reach its text.
  label->hide();
  return label;
}

}  // namespace ui
