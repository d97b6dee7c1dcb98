// The panel beside a grid that describes the selected row: its picture(s), its description, and
// the buttons of the 3D preview and of the unit information.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QTextEdit>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "catalogue/description_panel.h"
#include "ui/configurator/control_registry.h"

namespace ui {

// Pictures side by side, each in an area of its own designed size. When the row is narrower than
// the areas together, every area shrinks by the same factor, so they never overlap; a picture is
// scaled into its area keeping its proportions, and an area without a picture draws nothing.
class PictureRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGap = 6;

  explicit PictureRow(QWidget* parent);
  // Adds an area of that size and returns its label.
  QLabel* AddArea(const QSize& size);
  // Shows `picture` in the area (a null picture empties it).
  void SetPicture(QLabel* area, const QPixmap& picture);
  // The width of every area at its designed size, with the gaps between them.
  int NaturalWidth() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Area {
    QLabel* label;
    QSize size;
    QPixmap picture;
  };
  void Place();
  void ShowScaled(Area& area);

  std::vector<Area> areas_;
};

class DescriptionBox : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kPictureSize{256, 192};
  static constexpr QSize kSecondPictureSize{128, 192};

  // `names`: the object names of the picture(s), the text, and the two buttons ("" for none).
  struct Names {
    const char* picture;
    const char* second_picture;  // flags only
    const char* text;
    const char* preview_button;
    const char* info_button;
  };
  DescriptionBox(ControlRegistry& controls, const Names& names, QWidget* parent);

  // Shows the description; false when a picture or a description file could not be read (the
  // caller reports it; what could be shown is shown).
  bool Show(const catalogue::DescriptionPanel& panel);

  // The width the box needs to show its pictures at their designed sizes.
  int PicturesWidth() const { return pictures_->NaturalWidth(); }
  QLabel* picture() const { return picture_; }
  QLabel* second_picture() const { return second_picture_; }
  QTextEdit* text() const { return text_; }
  QPushButton* preview_button() const { return preview_; }
  QPushButton* info_button() const { return info_; }
  // What the buttons act on: the model folder and the unit information file last shown.
  const std::filesystem::path& model_folder() const { return model_folder_; }
  const std::filesystem::path& unit_info_file() const { return unit_info_file_; }

 private:
  PictureRow* pictures_;
  QLabel* picture_;
  QLabel* second_picture_ = nullptr;
  QTextEdit* text_;
  QPushButton* preview_ = nullptr;
  QPushButton* info_ = nullptr;
  std::filesystem::path model_folder_;
  std::filesystem::path unit_info_file_;
};

}  // namespace ui
