// What a player would find wrong in a window at a glance, for the window tests of both programs:
// a control whose centre another widget covers (the click there never reaches it) and a text of a
// label, button or check box that does not fit its control.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace layout_check {

// The faults of `window` as it is shown now, one line each naming the widget; empty when none.
QStringList FaultsOf(QWidget* window);

// Saves the window's picture as <folder>/<name>.png (the folder is made when missing).
bool SaveScreenshot(QWidget* window, const QString& folder, const QString& name);

struct Options {
  QString screenshot_folder;  // no screenshots when empty
  QString screenshot_prefix;  // the window's part of each picture's name
};

// The faults of the page now shown, each line starting with the page's name, and its screenshot
// as <prefix>-<page>.png.
QStringList CheckPage(QWidget* window, const QString& page, const Options& options = {});

// A page of a window: its name and how to bring it up.
struct Page {
  QString name;
  std::function<void()> show;
};

// Shows each page in turn and checks it as CheckPage does.
QStringList CheckPages(QWidget* window, const std::vector<Page>& pages,
                       const Options& options = {});

}  // namespace layout_check
