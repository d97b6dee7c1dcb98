/*
 * Connects the main window's preview buttons, unit information button and viewer menu item to
 * handlers. The handlers start an outside viewer on a model file, let the user pick that viewer,
 * or open a modal unit window. Each handler runs inside errors::Guarded with its own location
 * code. Messages come from hidden labels that the constructor registers and Warn looks up by name.
 * The pid of the last started viewer is shared state: Preview warns instead of starting a second
 * viewer while it runs, and a two-second timer clears it once the child has gone.
 */
#include "ui/configurator/model_preview_actions.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <cstring>
#include <stdexcept>

#include "catalogue/model_preview.h"
#include "errors/guard.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/process_start.h"
#include "shell/game_location.h"
#include "shell/message_box.h"
#include "shell/model_viewer.h"
#include "ui/configurator/pages/description_box.h"
#include "ui/configurator/unit_info_window.h"
#include "ui/qt_edge/ansi_text.h"
#include "ui/qt_edge/dialog_filters.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {
namespace {

// The default FileChooser uses Qt's open-file dialog with the filters from DialogFilters. It
// returns nullopt when the user cancels, because Qt then returns an empty string.
std::optional<QString> AskForFile(QWidget* owner, const QString& caption, const QString& start,
                                  const QString& filter) {
  // The viewer's Linux build has no ".exe": the dialog opens on "all files".
  const QStringList filters = DialogFilters(filter);
  // With no filters there is nothing to preselect, so back() is never called on an empty list.
  QString selected = filters.isEmpty() ? QString() : filters.back();
  const QString chosen =
      QFileDialog::getOpenFileName(owner, caption, start, filters.join(";;"), &selected);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

QString FileNamePart(const QString& path) {
  // Cuts after whichever separator comes last, so both kinds work on any platform. For example,
  // "C:\Tools/bin\view.exe" yields "view.exe", and a path with neither separator comes back whole.
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return cut < 0 ? path : path.mid(cut + 1);
}

}  // namespace

ModelPreviewActions::ModelPreviewActions(ControlRegistry& controls,
                                         shell::ProgramSettings& settings,
                                         std::filesystem::path data_folder, QWidget* window,
                                         std::function<void()> viewer_chosen)
    : QObject(window),
      controls_(controls),
      settings_(settings),
      data_folder_(std::move(data_folder)),
      window_(window),
      viewer_chosen_(std::move(viewer_chosen)),
      chooser_(AskForFile) {
  // The timer runs only while Preview has a started viewer to track.
  viewer_watch_.setInterval(2000);
  connect(&viewer_watch_, &QTimer::timeout, this, [this] {
    // While the child still runs, polling goes on. Once it has gone, its pid is forgotten and the
    // timer stops.
    if (platform::IsChildRunning(viewer_pid_)) return;
    viewer_pid_ = 0;
    viewer_watch_.stop();
  });
  // Each hidden label holds a message as its text and its caption as its tooltip, so Warn can find
  // it by name.
  AddHiddenLabel(controls_, window_, "MSGViewerMissing", FromAnsi(shell::ViewerMissingText()),
                 U("Предупреждение..."));
  AddHiddenLabel(controls_, window_, "MSGViewerFailed",
                 U("Программа просмотра 3D моделей не запустилась:"), U("Предупреждение..."));
  AddHiddenLabel(controls_, window_, "MSGModelMissing", U("Файл 3D модели не найден:"),
                 U("Предупреждение..."));
  const auto box_of = [](QWidget* button) {
    return button ? qobject_cast<DescriptionBox*>(button->parentWidget()) : nullptr;
  };
  // Both pages share Preview, and each passes its own code to Guarded.
  const std::pair<const char*, const char*> kPreviewButtons[] = {
      {"ButtonPreviewChange", "01.054-01"}, {"ButtonPreviewNew", "01.055-01"}};
  for (const auto& [name, code] : kPreviewButtons) {
    auto* button = controls_.FindAs<QPushButton>(name);
    const DescriptionBox* box = box_of(button);
    // A button that is missing, or not inside a DescriptionBox, stays unconnected.
    if (!button || !box) continue;
    const char* handler_code = code;
    connect(button, &QPushButton::clicked, this,
            [this, box, handler_code] { Preview(box, handler_code); });
  }
  // This button is connected even when its parent is not a DescriptionBox; ShowUnitInfo then
  // ignores the null box.
  if (auto* info = controls_.FindAs<QPushButton>("ButtonInfoNew")) {
    const DescriptionBox* box = box_of(info);
    connect(info, &QPushButton::clicked, this, [this, box] { ShowUnitInfo(box); });
  }
  if (auto* menu = controls_.FindAs<QAction>("MenuViewerPath")) {
    menu->setEnabled(true);
    connect(menu, &QAction::triggered, this, &ModelPreviewActions::ChooseViewer);
  }
}

// Shows the named label's text as a system-modal warning, adding the detail on a new line. The
// tooltip is the caption, with the generic one as fallback. An unregistered name shows nothing.
void ModelPreviewActions::Warn(const char* label_name, const QString& detail) {
  const QLabel* label = controls_.FindAs<QLabel>(label_name);
  if (!label) return;
  QString text = label->text();
  if (!detail.isEmpty()) text += "\r\n" + detail;
  const QString caption = label->toolTip().isEmpty() ? U("Предупреждение...") : label->toolTip();
  shell::ShowMessage(RefOf(window_), ToAnsi(text), ToAnsi(caption), platform::kMbSystemModal,
                     "warning");
}

void ModelPreviewActions::Preview(const DescriptionBox* box, const char* code) {
  errors::Guarded(code, [&] {
    // With no box or no model folder, nothing is selected, so the click is ignored silently.
    if (!box || box->model_folder().empty()) return;
    // One viewer at a time: the one this window started last must have been closed.
    if (platform::IsChildRunning(viewer_pid_)) {
      Warn("MSG1");
      return;
    }
    // Reaching here means any earlier viewer has exited, so its stale pid is dropped.
    viewer_pid_ = 0;
    const catalogue::PreviewTarget target =
        catalogue::FindPreviewTarget(box->model_folder(), data_folder_);
    switch (target.status) {
      case catalogue::PreviewTargetStatus::kNoModelIni:
        return;
      // A name that escapes the data folder is thrown to Guarded rather than shown as a user
      // warning.
      case catalogue::PreviewTargetStatus::kUnsafeName:
        throw std::runtime_error("the model's files name a place outside the data folder: " +
                                 box->model_folder().string());
      case catalogue::PreviewTargetStatus::kMissingFile:
        Warn("MSGModelMissing", QString::fromStdString(target.file.string()));
        return;
      case catalogue::PreviewTargetStatus::kFound:
        break;
    }
    // The viewer may have gone since the settings were read: look for it again.
    const shell::GameLookup lookup = shell::DefaultGameLookup();
    const shell::ViewerLocation viewer =
        shell::FindViewer(settings_.viewer_path(), lookup.registry, lookup.path_variable);
    if (viewer.source == shell::ViewerSource::kNone) {
      Warn("MSGViewerMissing");
      return;
    }
    // The found location is stored back, so the settings follow a viewer that was found somewhere
    // other than the stored path.
    settings_.set_viewer_path(viewer.path);
    const catalogue::PreviewCommand command =
        catalogue::MakePreviewCommand(platform::PathFromUserText(viewer.path), target.file);
    const platform::StartedProcess started =
        platform::StartProgram(command.program, command.arguments, command.working_folder);
    if (!started.started()) {
      // The failure message names the viewer path and the system error text, then repeats the
      // viewer-missing hint.
      const QLabel* how = controls_.FindAs<QLabel>("MSGViewerMissing");
      Warn("MSGViewerFailed", FromAnsi(viewer.path) + " (" +
                                  QString::fromLocal8Bit(std::strerror(started.error)) + ")\r\n" +
                                  (how ? how->text() : QString()));
      return;
    }
    // Tracking begins only after a successful start.
    viewer_pid_ = started.pid;
    viewer_watch_.start();
  });
}

void ModelPreviewActions::ChooseViewer() {
  errors::Guarded("01.056-01", [&] {
    // Label44 supplies the dialog caption as its text and the filter as its tooltip. Without it,
    // both are empty.
    const QLabel* prompt = controls_.FindAs<QLabel>("Label44");
    const QString current = FromAnsi(settings_.viewer_path());
    // The dialog opens in the current viewer's folder, or in Qt's default folder when none is set.
    const auto chosen = chooser_(window_, prompt ? prompt->text() : QString(),
                                 current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                                 prompt ? prompt->toolTip() : QString());
    if (chosen) {
      settings_.set_viewer_path(ToAnsi(*chosen));
      if (viewer_chosen_) viewer_chosen_();
    }
    // A file of another name is kept all the same: the user may know better.
    if (!shell::IsViewerName(ToAnsi(FileNamePart(FromAnsi(settings_.viewer_path()))))) {
      Warn("MSG2");
    }
  });
}

void ModelPreviewActions::ShowUnitInfo(const DescriptionBox* box) {
  errors::Guarded("01.057-01", [&] {
    if (!box) return;
    // The window lives only for this call; exec blocks until the user closes it.
    UnitInfoWindow window(box->unit_info_file(), window_);
    platform::ModalWindowScope modal;
    window.exec();
  });
}

}  // namespace ui
