/*
 * Builds the interface page: the catalogue's "MMenu" options in a scrolling area, then a row with
 * the loading-screen list, its delete button and a fixed-size preview, then the page's
 * standard-values button. loading_screens_ and the list widget hold the same entries in the same
 * order, and every change to one comes with the matching change to the other under a signal
 * blocker. selected_loading_screen_ is the screen whose preview was asked for, -1 for none, and
 * lets the row handler tell the user's picks from the code's. Each action runs under
 * errors::Guarded with its own location code, so a thrown error ends only that action.
 */
#include "ui/configurator/pages/interface_page.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <stdexcept>

#include "catalogue/loading_screens.h"
#include "config/option_keys.h"
#include "errors/guard.h"
#include "platform/dialogs.h"
#include "shell/message_box.h"
#include "ui/configurator/pages/option_builder.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {
InterfacePage::InterfacePage(ControlRegistry& controls, config::OptionRules& rules,
                             std::filesystem::path data_folder,
                             std::function<void()> screens_deleted, QWidget* parent)
    : Page("MMenu", U("Настройки внешнего вида"), parent),
      controls_(controls),
      rules_(rules),
      data_folder_(std::move(data_folder)),
      screens_deleted_(std::move(screens_deleted)) {
  OptionArea* area = AddOptionArea();
  OptionBuilder builder(controls, rules);
  builder.AddOptions("MMenu", -1, area->widget(), area->content());

  auto* screens_row = new QHBoxLayout();
  auto* list_column = new QVBoxLayout();
  const config::OptionInfo* list_option =
      config::FindOption(config::option_keys::kLoadingScreenList);
  // The list takes the control name of the catalogue's loading-screen option; AddOptions skips
  // that option so that the list sits here beside its preview.
  screens_ = controls.Add(new QListWidget(this), std::string(list_option->control).c_str());
  screens_->setToolTip(U(list_option->hint));
  screens_->setFixedWidth(260);
  screens_->setMinimumHeight(160);
  list_column->addWidget(screens_, 1);
  // AddButton registers the button like the others but connects no rule handler for it, so its
  // click is wired at the end of the constructor.
  delete_button_ = qobject_cast<QPushButton*>(
      builder.AddButton(config::kDeleteLoadingScreenButton, this, list_column));
  screens_row->addLayout(list_column);
  preview_ = controls.Add(new QLabel(this), "ImageLoadingScreen");
  preview_->setFixedSize(320, 200);
  preview_->setFrameShape(QFrame::Box);
  preview_->setAlignment(Qt::AlignCenter);
  screens_row->addWidget(preview_);
  screens_row->addStretch();
  area->content()->addLayout(screens_row);
  // AddPageButton leaves out the delete button, so it is not added a second time.
  builder.AddPageButton("MMenu", this, body());
  FindStandardButton(controls, "MMenu");

  // Changes the code makes are under signal blockers and never arrive here; comparing with the
  // selected row keeps a repeated pick from reloading the same preview.
  connect(screens_, &QListWidget::currentRowChanged, this, [this](int row) {
    // What the rules select arrives through LoadingScreenSelected; this is the user's choice.
    if (row >= 0 && row != selected_loading_screen_) LoadingScreenSelected(row);
  });
  connect(delete_button_, &QPushButton::clicked, this, &InterfacePage::AskToDeleteLoadingScreen);
}

void InterfacePage::FillLoadingScreens() {
  errors::Guarded("01.004-01", [&] {
    // A rescan replaces the whole list; the blocker keeps clear and addItem from reaching the row
    // handler, and the reset to -1 means no screen counts as selected after a refill.
    loading_screens_ = catalogue::ScanLoadingScreens(data_folder_);
    const QSignalBlocker blocker(screens_);
    screens_->clear();
    for (const auto& name : loading_screens_) screens_->addItem(FromAnsi(name));
    selected_loading_screen_ = -1;
    // The rules are told after each change of the list: here after a refill, and again after a
    // deletion.
    rules_.RefreshLoadingScreenButton();
  });
}

void InterfacePage::LoadingScreenSelected(int index) {
  errors::Guarded("01.005-01", [&] {
    // An index out of range, -1 included, changes neither the selection nor the preview.
    if (index < 0 || index >= static_cast<int>(loading_screens_.size())) return;
    {
      const QSignalBlocker blocker(screens_);
      // Blocked so that setting the row does not come back into this method through the row
      // handler.
      screens_->setCurrentRow(index);
    }
    // The index is recorded before the picture is read, so a preview that fails and throws still
    // leaves the row selected with the old picture shown.
    selected_loading_screen_ = index;
    const auto file =
        catalogue::LoadingScreenPreview(data_folder_, loading_screens_[static_cast<size_t>(index)]);
    QPixmap picture(QString::fromStdString(file.string()));
    // A picture that cannot be read leaves the previous one and is reported.
    if (picture.isNull()) throw std::runtime_error("the loading screen's preview cannot be read");
    // The picture is shrunk or grown to fit the 320 by 200 label, keeping its proportions.
    preview_->setPixmap(
        picture.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  });
}

void InterfacePage::AskToDeleteLoadingScreen() {
  errors::Guarded("01.006-01", [&] {
    const QLabel* question = controls_.FindAs<QLabel>("MSG3");
    // The hidden label's text and tooltip are the two texts of the question box.
    const int answer =
        shell::ShowMessage(RefOf(window()), ToAnsi(question->text()), ToAnsi(question->toolTip()),
                           platform::kMbYesNo | platform::kMbSystemModal, "quest");
    // Any answer other than No deletes the screen.
    if (answer != platform::kIdNo) DeleteSelectedLoadingScreen();
  });
}

void InterfacePage::DeleteSelectedLoadingScreen() {
  errors::Guarded("01.007-01", [&] {
    // The list's current row, not selected_loading_screen_, decides which screen is deleted.
    const int index = screens_->currentRow();
    if (index < 0 || index >= static_cast<int>(loading_screens_.size())) return;
    // The entry goes only when its files are gone, so the list never hides a screen that stays.
    if (!catalogue::DeleteLoadingScreenFiles(data_folder_,
                                             loading_screens_[static_cast<size_t>(index)])) {
      throw std::runtime_error("the loading screen's files could not be deleted");
    }
    const catalogue::LoadingScreenList after =
        catalogue::RemoveLoadingScreenEntry(loading_screens_, index);
    loading_screens_ = after.entries;
    {
      const QSignalBlocker blocker(screens_);
      // takeItem only detaches the item, so it is deleted here; the blocker keeps the row change
      // caused by the removal from selecting a screen.
      delete screens_->takeItem(index);
    }
    // Cleared first so the state never points at the removed entry; LoadingScreenSelected sets it
    // again when a screen is left to show.
    selected_loading_screen_ = -1;
    if (after.selected >= 0) {
      LoadingScreenSelected(after.selected);
    } else {
      // With nothing left to select, the preview is emptied instead of showing the deleted screen.
      preview_->clear();
    }
    rules_.RefreshLoadingScreenButton();
    // The callback may be empty; then only the page itself is updated.
    if (screens_deleted_) screens_deleted_();
  });
}

}  // namespace ui
