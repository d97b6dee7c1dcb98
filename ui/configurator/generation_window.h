// The generation window TForm4: the checks' findings, the target and folder name of the mod,
// and the progress of the run, which works on a thread of its own so the window stays alive.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <atomic>
#include <memory>
#include <thread>

#include "generation/generation_flow.h"
#include "ui/configurator/control_registry.h"

namespace ui {

// The window is the generation flow's frontend; its parent (the main window) is hidden while it is
// shown.
class GenerationWindow : public QDialog, private generation::Frontend {
  Q_OBJECT

 public:
  enum PageIndex { kWarnings = 0, kSettings = 1, kProgress = 2, kTranslate = 3 };

  GenerationWindow(generation::GenerationHost& host, QWidget* parent,
                   std::filesystem::path desktop_folder);
  ~GenerationWindow() override;

  const ControlRegistry& controls() const { return controls_; }
  int page() const { return pages_->currentIndex(); }
  // "Далее >>": on the Warnings page to the Settings page, on the Settings page the run.
  void Next();
  // Runs the checks (the first show does it).
  void RunChecks();
  bool running() const { return running_; }
  // The result of the last run, once it has ended.
  const generation::RunResult& result() const { return result_; }
  const generation::RunLog* log() const { return flow_.log(); }

  // Escape: like the close box, nothing while a run is going.
  void reject() override;

 signals:
  void RunEnded();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // generation::Frontend; ShowProgress and ShowEnd come from the worker thread and are passed
  // on to the window's thread.
  void ShowFindings(const generation::CheckResult& findings) override;
  void ReportProblem(const std::string& problem) override;
  bool ConfirmReplace(const generation::ModFolders& folders) override;
  void BeginRun(const generation::GenerationInputs& inputs,
                const generation::ModFolders& folders) override;
  void ShowProgress(const generation::Progress& progress) override;
  void ShowEnd(const generation::RunResult& result, const generation::RunLog& log) override;

  void StartRun();
  void DisplayProgress(const generation::Progress& progress);
  void FinishRun();
  std::string LeftOutText(const generation::RunLog& log) const;
  std::string ModCheckText(const generation::RunLog::ModCheck& check) const;
  QLabel* AddMessage(const char* name, const char* caption, const char* hint);

  generation::GenerationFlow flow_;
  std::filesystem::path desktop_folder_;
  ControlRegistry controls_;
  QStackedWidget* pages_;
  QPlainTextEdit* memo_;
  QComboBox* target_;
  QLineEdit* folder_name_;
  QButtonGroup* icons_;
  QCheckBox* shortcut_;
  QLabel* elapsed_;
  QProgressBar* gauge_;
  QPushButton* close_button_;
  QPushButton* next_button_;
  QPushButton* minimise_button_;
  QWidget* translate_page_;
  bool checked_ = false;
  bool running_ = false;
  generation::RunResult result_;
  std::thread worker_;
};

}  // namespace ui
