// A page of the main window: a header and, below it, what the page holds. The frame talks to
// every page through this contract and knows nothing of what a page does on it.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <string_view>

#include "ui/configurator/control_registry.h"
#include "ui/configurator/pages/option_area.h"

namespace catalogue {
struct CatalogueScan;
}

namespace ui {

class Page : public QWidget {
  Q_OBJECT

 public:
  Page(const QString& tab_name, const QString& header, QWidget* parent);
  QVBoxLayout* body() const { return body_; }
  // The header line at the top of the page (what a language pack translates as its caption).
  QString header() const;
  void SetHeader(const QString& header);
  // The page's scrolling option area, or nullptr when it has none.
  virtual OptionArea* option_area() const { return option_area_; }
  OptionArea* AddOptionArea();

  // The page has just been shown (a navigation entry or ShowPage).
  virtual void Entered() {}
  // The catalogue of the data folder has been scanned: pages with grids fill them.
  virtual void Fill(const catalogue::CatalogueScan& /*scan*/) {}
  // A configuration has been read into the option state while this page is shown.
  virtual void ConfigurationRead() {}
  // Puts the page's options at their standard values, as its standard-values button does; a
  // page without that button keeps its options. A disabled button (the options are standard
  // already) does nothing.
  void SetStandardValues();

 protected:
  // Remembers the page's standard-values button once the page has added it.
  void FindStandardButton(const ControlRegistry& controls, std::string_view tab);

 private:
  QVBoxLayout* body_;
  QLabel* header_ = nullptr;
  OptionArea* option_area_ = nullptr;
  QPointer<QAbstractButton> standard_button_;
};

}  // namespace ui
