/*
 * Runs the component check on the configurator's side. LoadSettings comes first: it sets
 * module_present_, which StartAtFirstPaint and Status depend on. StartAtFirstPaint either allows
 * an immediate takeover or arms the timer to wait for a connection. Launch starts the checking
 * program and switches the timer to polling, and OnTimer watches for the ready marker.
 * TakeOverList then moves a usable delivered list into place and records refusals in refused_last_
 * for Status.
 */
#include "updates/component_check.h"

#include <unistd.h>

#include "errors/guard.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "shell/check_due.h"
#include "updates/parameter_line.h"

namespace updates {
namespace {

constexpr char kStem[] = "UACSettings";

}  // namespace

ComponentStatusTexts BuiltInComponentStatusTexts() {
  const std::string head = platform::Ansi("Проверка наличия дополнений: ");
  return {head + platform::Ansi("Отсутствует модуль проверки !!!"),
          head + platform::Ansi("Запрос данных о новых версиях..."),
          head + platform::Ansi("Последнее обновление списка дополнений %s"),
          platform::Ansi("Неизвестно"),
          head + platform::Ansi("Отключено"),
          head + platform::Ansi("Полученный список дополнений повреждён и не принят")};
}

ComponentCheck::ComponentCheck(shell::SettingsService& service, CheckEnvironment env)
    : service_(service), env_(std::move(env)) {}

void ComponentCheck::LoadSettings(platform::WindowRef owner) {
  errors::Guarded("UAC.011-01", [&] {
    // Without the checking program the settings are not read, and settings_ keeps what it held.
    if (!platform::IsFile(CheckingProgramPath(env_.program_folder))) {
      module_present_ = false;
      return;
    }
    module_present_ = true;
    settings_ = ReadCheckSettings(service_, kStem, "UCCheckEnabled", owner);
  });
}

void ComponentCheck::SaveSettings() {
  errors::Guarded("UAC.012-01", [&] {
    WriteCheckSettings(service_, kStem, "UAutoComponents Settings File", "UCCheckEnabled",
                       settings_);
  });
}

bool ComponentCheck::StartAtFirstPaint() {
  if (!module_present_ || !settings_.check_enabled) return false;
  if (!settings_.check_internet || env_.connected()) return true;
  // Internet is required but absent, so the timer runs at the wait interval. OnTimer tells its two
  // modes apart by that interval.
  timer_ = {true, kWaitInterval};
  return false;
}

bool ComponentCheck::Launch(bool forced) {
  return errors::Guarded("UAC.014-01", [&] {
    if (!forced && !shell::IsCheckDue(env_.folders.settings, kComponentCheck,
                                      settings_.interval_index, env_.now())) {
      return false;
    }
    timer_.interval = kPollInterval;
    // A ready marker left from an earlier run would end the polling before the new program
    // finishes, so it is removed first.
    platform::RemoveFileQuietly(ComponentsReadyMarker(env_.folders));
    if (!StartCheckingProgram(env_, CheckKind::kComponents, kComponentCheck)) return false;
    // The timer is enabled only once the program has started. A check that is not due leaves the
    // timer as it was.
    timer_.enabled = true;
    return true;
  });
}

ComponentCheck::TakeOver ComponentCheck::TakeOverList() {
  return errors::GuardedOr("UAC.017-01", TakeOver::kNone, [&] {
    const fs::path delivered = DeliveredList(env_.folders);
    // The refusal marker is checked first and removed, so each refusal is reported once, and this
    // call never reads the delivered list.
    if (platform::IsFile(ComponentsRefusedMarker(env_.folders))) {
      // The checking program refused what the server sent; the taken-over list stays.
      platform::RemoveFileQuietly(ComponentsRefusedMarker(env_.folders));
      refused_last_ = true;
      return TakeOver::kRefused;
    }
    const auto bytes = platform::ReadFileBytes(delivered);
    if (!bytes) return TakeOver::kNone;
    // An oversized file is refused before it is counted: it can never become a usable list.
    if (bytes->size() <= kMaxListBytes && !ListIsComplete(*bytes)) return TakeOver::kNone;
    std::string reason;
    if (!ParseComponentList(*bytes, &reason)) {
      platform::RemoveFileQuietly(delivered);
      refused_last_ = true;
      return TakeOver::kRefused;
    }
    // One rename: the window reads either the earlier list or this one, never a mixture.
    fs::rename(delivered, TakenOverList(env_.folders));
    refused_last_ = false;
    return TakeOver::kTaken;
  });
}

ComponentCheck::Tick ComponentCheck::OnTimer(bool new_version_window_open) {
  if (timer_.interval == kWaitInterval) {
    if (!settings_.check_enabled) {
      timer_ = {false, kPollInterval};
      return Tick::kStopped;
    }
    if (!settings_.check_internet || env_.connected()) {
      Launch(false);
      // This is set whatever Launch returned, so the still-enabled timer goes on to poll for the
      // ready marker.
      timer_.interval = kPollInterval;
      return Tick::kLaunched;
    }
    return Tick::kNothing;
  }
  if (new_version_window_open) return Tick::kNothing;
  // The marker is not removed here; the next Launch removes it.
  if (!platform::IsFile(ComponentsReadyMarker(env_.folders))) return Tick::kNothing;
  timer_.enabled = false;
  return Tick::kListReady;
}

std::string ComponentCheck::Status(bool requesting, bool check_box_ticked) const {
  std::string text;
  // The first matching case wins: a missing module, then a running request, then a refusal, then
  // the last date or "switched off".
  if (!module_present_) {
    text = texts_.module_missing;
  } else if (requesting) {
    text = texts_.requesting;
  } else if (refused_last_) {
    text = texts_.refused;
  } else if (check_box_ticked) {
    std::string date = LastCheckDate(env_.folders.settings, kComponentCheck);
    if (date.empty()) date = texts_.unknown;
    text = platform::FormatMessage(texts_.last_update, {date});
  } else {
    text = texts_.switched_off;
  }
  return " " + text;
}

std::optional<ComponentList> ComponentCheck::ReadTakenOverList() const {
  return errors::Guarded("UAC.006-01", [&]() -> std::optional<ComponentList> {
    const auto bytes = platform::ReadFileBytes(TakenOverList(env_.folders));
    if (!bytes) return std::nullopt;
    return ParseComponentList(*bytes);
  });
}

}  // namespace updates
