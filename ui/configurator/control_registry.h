// The ordered registry of the named objects a window or frame owns: its controls, its menus and
// menu actions, its hidden message labels. Control names are part of the data interface
// (configuration keys, patch files and language packs address controls by name), so lookups
// compare names without ASCII case, as the class library did.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string_view>
#include <vector>

namespace ui {

class ControlRegistry {
 public:
  // Sets the object's objectName and registers it; returns the object for chaining.
  template <typename Object>
  Object* Add(Object* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    objects_.emplace_back(object);
    return object;
  }
  // Registers an object that was named where it was made (a page, a navigation entry).
  template <typename Object>
  Object* Register(Object* object) {
    objects_.emplace_back(object);
    return object;
  }

  // The first object registered under the name, of any kind.
  QObject* FindObject(std::string_view name) const;
  // The widget registered under the name; nullptr when the name is not a widget's.
  QWidget* Find(std::string_view name) const;
  template <typename Object>
  Object* FindAs(std::string_view name) const {
    return qobject_cast<Object*>(FindObject(name));
  }

  // In registration order (the order in which the window owns them): the widgets, and every
  // named object.
  std::vector<QWidget*> Controls() const;
  std::vector<QObject*> Objects() const;

 private:
  std::vector<QPointer<QObject>> objects_;
};

// A hidden label that keeps a text the code shows (a message, its caption as the hint), so that
// the text is translated with the window that shows it.
QLabel* AddHiddenLabel(ControlRegistry& registry, QWidget* parent, const char* name,
                       const QString& text, const QString& hint = {});

}  // namespace ui
