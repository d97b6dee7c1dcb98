// The language processor of the main window: the "Language" menu of the installed languages, the
// switch of language while the program runs, the holder frame of the shared message texts, and
// the help pages of the language in force.
#pragma once

#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/configurator/control_registry.h"

namespace ui {

// A hidden frame whose labels carry the texts of the shared procedures (captions and hints), so
// that a pack translates them like any window; after a translation its texts are copied into the
// variables the shared procedures show.
class ProceduresFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kFrameName[] = "TUFrameUProcedures";
  explicit ProceduresFrame(QWidget* parent);
  const ControlRegistry& controls() const { return controls_; }
  // MsgSErrorCaptionClick: the frame's texts become the shared procedures' texts.
  void CopyTexts() const;

 private:
  ControlRegistry controls_;
};

class LanguageController : public QObject {
  Q_OBJECT

 public:
  // `window`: the main window with its registry; `menu` its "Language" menu; `after_change` runs
  // after every announcement (the window refreshes texts it computes itself).
  LanguageController(QWidget* window, const ControlRegistry& controls, QMenu* menu,
                     std::filesystem::path language_folder, std::function<void()> after_change);

  // At the first show: the language and help menus, the designed texts recorded, the language
  // applied. `save` false keeps a language given for this run only out of the settings file.
  void FirstShow(bool save);
  // The user picked a language from the menu (MLanProcClick).
  void LanguageClicked(const std::string& language);
  // LoadLanguageStore, help detection, announcement, menu mark and, unless told not to, saving.
  void ApplyLanguage();
  const ProceduresFrame& procedures_frame() const { return *frame_; }
  // A further hidden frame whose texts the code copies after each translation (`copy`); its
  // designed texts are recorded with the main window's. Added before the first show.
  void AddHolderFrame(QWidget* frame, const ControlRegistry& controls, std::function<void()> copy);

 private:
  void Announce();
  void BuildMenu();
  void BuildHelpMenu();
  void CheckCurrentItem();

  QWidget* window_;
  const ControlRegistry& controls_;
  QMenu* menu_;
  QActionGroup* group_;
  std::filesystem::path language_folder_;
  std::function<void()> after_change_;
  ProceduresFrame* frame_;
  struct HolderFrame {
    QWidget* frame;
    const ControlRegistry* controls;
    std::function<void()> copy;
  };
  std::vector<HolderFrame> holder_frames_;
  bool save_ = true;
};

// The languages installed under the program folder and the language settings, for the start of
// the configurator (before the main window is shown).
void LoadLanguageState(const std::filesystem::path& program_folder, QWidget* owner);

// Takes "--language NAME" (or "--language=NAME") out of the command line; nullopt when absent.
std::optional<std::string> TakeLanguageArgument(std::vector<std::string>& arguments);

// Decides the language of this run: the one given on the command line when it is installed (for
// this run only, no question); else the settings file's, asking with the first-run dialog when
// there is no choice yet and more than one language is installed. An unknown language falls back
// to the designed one without an error window.
void ChooseStartLanguage(const std::optional<std::string>& given,
                         const std::filesystem::path& program_folder, QWidget* owner);

}  // namespace ui
