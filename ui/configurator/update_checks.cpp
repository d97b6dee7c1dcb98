/*
 * Connects the run's new-version and component checks to the interface: two polling timers, the
 * first-paint start, the modal windows that a result opens, and the status line of the settings
 * frame. EnsureChecks makes both checks lazily; LoadSettings, StartAtFirstPaint,
 * CreateSettingsFrame, OpenComponentWindow and the host accessors call it, while the timer
 * handlers and the "now" starts dereference the checks directly. The QTimers start and stop only
 * through SyncTimers, which copies each check's own timer state after any call that may change it.
 * A tick asks its check what changed: a ready new-version result opens its window, and a delivered
 * component list is taken over, announced and may open the components window.
 */
#include "ui/configurator/update_checks.h"

#include "errors/guard.h"
#include "lang/interface_language.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/message_box.h"
#include "shell/settings_service.h"
#include "shell/shared_texts.h"
#include "ui/configurator/components_window.h"
#include "ui/configurator/new_version_window.h"
#include "ui/configurator/update_settings_frame.h"
#include "ui/configurator/window_translation.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace ui {
// The object lives in the main window's QObject tree, but the status frame has no parent and is
// owned through the unique_ptr. The checks are not made here, so a test environment passed in is
// the one EnsureChecks later uses.
UpdateChecks::UpdateChecks(QWidget* main_window, std::filesystem::path program_folder,
                           std::optional<updates::CheckEnvironment> environment)
    : QObject(main_window),
      main_window_(main_window),
      program_folder_(std::move(program_folder)),
      environment_(std::move(environment)),
      status_frame_(std::make_unique<UpdateStatusFrame>(nullptr)) {
  new_version_timer_.setObjectName("TimerUCNV");
  component_timer_.setObjectName("TimerUCAC");
  // Both timers begin at the poll interval; SyncTimers later sets whatever interval each check
  // asks for.
  new_version_timer_.setInterval(updates::kPollInterval);
  component_timer_.setInterval(updates::kPollInterval);
  connect(&new_version_timer_, &QTimer::timeout, this, &UpdateChecks::OnNewVersionTimer);
  connect(&component_timer_, &QTimer::timeout, this, &UpdateChecks::OnComponentTimer);
}

UpdateChecks::~UpdateChecks() = default;

// new_version_ and components_ are always made together, so testing one is enough and repeated
// calls do nothing. A given environment is kept; only a missing one is built from the program
// folder, here rather than in the constructor.
void UpdateChecks::EnsureChecks() {
  if (new_version_) return;
  if (!environment_) environment_ = updates::DefaultCheckEnvironment(program_folder_);
  new_version_ = std::make_unique<updates::NewVersionCheck>(shell::Settings(), *environment_);
  components_ = std::make_unique<updates::ComponentCheck>(shell::Settings(), *environment_);
  // The status texts of the language in force (the frame was translated before the checks exist).
  new_version_->texts() = status_frame_->Texts();
}

// Before the checks exist there is nothing to update, because EnsureChecks copies the frame's
// texts itself when it makes them. settings_frame_ is a QPointer, so a destroyed settings frame
// reads as null here.
void UpdateChecks::StatusTextsChanged() {
  if (!new_version_) return;
  CopyStatusTexts(*status_frame_, *new_version_);
  if (settings_frame_) settings_frame_->ShowStatus(new_version_->status());
}

void UpdateChecks::LoadSettings() {
  EnsureChecks();
  new_version_->LoadSettings(RefOf(main_window_));
  components_->LoadSettings(RefOf(main_window_));
  // Argument 1 rebuilds the line as a result; CopyStatusTexts passes 0 to rebuild it as a request.
  new_version_->RefreshStatus(1);
}

// The interval is set first, so a timer started in the same call already uses it. start and stop
// run only on a change, because QTimer::start on an active timer would restart its countdown.
void UpdateChecks::SyncTimers() {
  const auto apply = [](QTimer& timer, const updates::CheckTimer& state) {
    if (timer.interval() != state.interval) timer.setInterval(state.interval);
    if (state.enabled && !timer.isActive()) timer.start();
    if (!state.enabled && timer.isActive()) timer.stop();
  };
  apply(new_version_timer_, new_version_->timer());
  apply(component_timer_, components_->timer());
}

// Each check runs in its own guard, so a failure in the new-version part does not keep the
// component check from starting. A result left by an earlier run is shown before the new start,
// and when Start(false) starts nothing the status is still rebuilt.
void UpdateChecks::StartAtFirstPaint() {
  EnsureChecks();
  errors::Guarded("UAU.004-01", [&] {
    ProcessNewVersionResult();
    if (!new_version_->Start(false)) new_version_->RefreshStatus(1);
    SyncTimers();
  });
  errors::Guarded("UAC.001-01", [&] {
    // A list already delivered is taken over first, the window opens if the user answers yes, and
    // only then is an unforced check launched.
    if (components_->StartAtFirstPaint()) {
      if (TakeOverComponentList()) OpenComponentWindow();
      components_->Launch(false);
    }
    SyncTimers();
  });
}

// With no result taken, no window opens. The window and the modal scope sit in their own block, so
// both are gone before WindowClosed and the status refresh.
void UpdateChecks::ProcessNewVersionResult() {
  const auto suffix = new_version_->TakeResult();
  if (!suffix) return;
  {
    NewVersionWindow window(*new_version_, main_window_);
    platform::ModalWindowScope modal;
    window.raise();
    window.exec();
  }
  new_version_->WindowClosed();
  new_version_->RefreshStatus(1);
}

// SyncTimers follows OnTimer at once because a tick can end polling or change its interval. A
// ready result re-enables the settings frame's button and updates its status before the modal
// result window opens. A launch disables the button while the check runs.
void UpdateChecks::OnNewVersionTimer() {
  errors::Guarded("UAU.004-01", [&] {
    const auto tick = new_version_->OnTimer();
    SyncTimers();
    if (tick == updates::NewVersionCheck::Tick::kResultReady) {
      if (settings_frame_) {
        settings_frame_->DisabledStep();
        settings_frame_->EnableCheckNow(true);
        settings_frame_->ShowStatus(new_version_->status());
      }
      ProcessNewVersionResult();
    } else if (tick == updates::NewVersionCheck::Tick::kLaunched && settings_frame_) {
      settings_frame_->ShowStatus(new_version_->status());
      settings_frame_->EnableCheckNow(false);
    }
  });
}

void UpdateChecks::OnComponentTimer() {
  errors::Guarded("UAC.019-01", [&] {
    // The component check is told whether the new-version window is open.
    const auto tick = components_->OnTimer(new_version_->window_open());
    SyncTimers();
    if (tick != updates::ComponentCheck::Tick::kListReady) return;
    // With a component window open, the take-over has already refreshed it and returns false, so
    // CheckEnded follows ListChanged and no second window opens.
    const bool open = TakeOverComponentList();
    if (component_window_) component_window_->CheckEnded();
    if (open) OpenComponentWindow();
  });
}

// True only when a list was taken, no component window was open and the user chose Yes. With a
// window open, the list is refreshed there and only an OK notice appears over it.
bool UpdateChecks::TakeOverComponentList() {
  return errors::Guarded("UAC.017-01", [&] {
    if (components_->TakeOverList() != updates::ComponentCheck::TakeOver::kTaken) return false;
    // The texts of the shared-procedures frame, in the language in force.
    const shell::SharedTexts& texts = shell::CurrentSharedTexts();
    const std::string& caption = texts.new_components_caption;
    if (component_window_) {
      component_window_->ListChanged();
      shell::ShowMessage(RefOf(component_window_), texts.new_components, caption, platform::kMbOk,
                         "info");
      return false;
    }
    // Notice and question are separated by a blank line, e.g. "A" and "B" give "A\r\n\r\nB".
    const std::string question = texts.new_components + "\r\n\r\n" + texts.open_components_question;
    return shell::ShowMessage(0, question, caption, platform::kMbYesNo, "info") == platform::kIdYes;
  });
}

// An already open window returns at once, so the menu and a take-over never stack two.
// component_window_ points at the stack object only while exec runs, so ticks during the modal
// loop reach it; it is cleared right after the block.
void UpdateChecks::OpenComponentWindow() {
  errors::Guarded("UAC.018-01", [&] {
    EnsureChecks();
    if (component_window_) return;
    {
      ComponentsWindow window(*this, main_window_);
      component_window_ = &window;
      platform::ModalWindowScope modal;
      window.raise();
      window.exec();
    }
    component_window_ = nullptr;
    if (main_window_) main_window_->raise();
  });
}

bool UpdateChecks::CheckNewVersionNow() {
  // SyncTimers follows, so the timer of a started check polls at once.
  const bool started = new_version_->CheckNow();
  SyncTimers();
  return started;
}

void UpdateChecks::CheckComponentsNow() {
  components_->Launch(true);
  SyncTimers();
}

// Running means active at exactly the poll interval; an active timer at any other interval counts
// as not running.
bool UpdateChecks::ComponentCheckRunning() const {
  return component_timer_.isActive() && component_timer_.interval() == updates::kPollInterval;
}

// Translation comes before Fill, so the status and states that Fill sets are the last written to
// the widgets.
UpdateSettingsFrame* UpdateChecks::CreateSettingsFrame(QWidget* parent) {
  EnsureChecks();
  auto* frame = new UpdateSettingsFrame(*this, parent);
  TranslateFrame(TranslationMode::kCreated, frame, frame->controls());
  settings_frame_ = frame;
  frame->Fill();
  return frame;
}

void UpdateChecks::SettingsConfirmed() { new_version_->SaveSettings(); }

// Cancel reloads both checks, dropping what the frame's handlers wrote straight into the
// new-version settings.
void UpdateChecks::SettingsCancelled() {
  new_version_->LoadSettings(RefOf(main_window_));
  components_->LoadSettings(RefOf(main_window_));
}

// Without checks nothing was loaded or started. The timers stop before Close so no tick reaches a
// closed check.
void UpdateChecks::Close() {
  if (!new_version_) return;
  new_version_timer_.stop();
  component_timer_.stop();
  new_version_->Close();
  new_version_->SaveSettings();
}

}  // namespace ui
