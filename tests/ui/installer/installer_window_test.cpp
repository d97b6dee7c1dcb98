// The installer's window, driven page by page on the offscreen platform with the sample pack.
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolTip>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

#include "installer/install_flow.h"
#include "platform/paths.h"
#include "platform/registry_store.h"
#include "platform/text.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/layout_check.h"
#include "tools/pe_writer/pe_writer.h"
#include "ui/installer/installer_pages.h"
#include "ui/installer/installer_window.h"
#include "ui/qt_edge/qt_dialogs.h"

namespace fs = std::filesystem;
using installer_ui::InstallerWindow;

// Each private slot is one QtTest case; init and cleanup run around every case, giving it a fresh
// temporary folder, an empty dialog script and a cleared unexpected-page flag.
class InstallerWindowTest : public QObject {
  Q_OBJECT

 private:
  // One expected page name, together with the action to perform when that page is shown.
  struct PageStep {
    QString page;
    std::function<void(InstallerWindow&)> act;
  };

  fs::path Copy(const std::string& folder) {
    tools::PeVersionOptions options;
    options.file_version = "1.5.0.2";
    const fs::path exe = folder_->Write(folder + "/Vornak.TQ", tools::BuildPeWithVersion(options));
    platform::RegistryStore(*folder_ / "Registry.txt").Modify([&](platform::RegistryData& data) {
      // Entries are numbered from the current count, so with two registered copies the new entry
      // is number 3 and the count becomes 3.
      const uint32_t number = platform::CopyListCount(data) + 1;
      const auto key = platform::CopyListEntryKey(number);
      data.WriteString(key, "ExePatch", platform::PathToAnsi(exe));
      data.WriteString(key, "Version", "1.5.0.2k.lang");
      data.WriteString(key, "ProgramName", "Vornak.TQ");
      // The count is updated after the entry is written, so the next call appends a new entry
      // instead of overwriting this one.
      data.WriteDword(platform::kCopyListKey, platform::kCopyListCount, number);
    });
    return exe.parent_path();
  }

  // Runs the page sequence in the window; each page shown takes the next step of `steps`.
  installer::FlowResult Run(std::deque<PageStep> steps,
                            InstallerWindow::FolderBrowser browser = nullptr) {
    // The session reads the copied pack and the test's registry file; the third member answers
    // false for every path.
    session_ = installer::Session::Open(
        {*folder_ / "pack", *folder_ / "Registry.txt", [](const fs::path&) { return false; }},
        dialogs_);
    window_ = std::make_unique<InstallerWindow>(*session_);
    if (browser) window_->set_folder_browser(std::move(browser));
    // The handler captures the by-value `steps` by reference, so it is disconnected before Run
    // returns; a page shown later could otherwise reach a destroyed deque.
    connect(window_.get(), &InstallerWindow::pageShown, this, [this, &steps](const QString& page) {
      // On an unexpected page, or when no steps are left, the case is marked failed and a queued
      // Yes plus the exit click end the run instead of leaving it waiting; cleanup then reports
      // the failure.
      if (steps.empty() || steps.front().page != page) {
        QWARN(qPrintable("unexpected page " + page));
        unexpected_ = true;
        dialogs_.QueueAnswer(platform::kIdYes);
        window_->exit_button()->click();
        return;
      }
      // The step is taken off the queue before its action runs, so a page shown while the action
      // is still running meets the following step.
      auto step = std::move(steps.front());
      steps.pop_front();
      step.act(*window_);
    });
    window_->show();
    // RunInstaller returns only when the flow ends, so each step action is reached through the
    // page signals.
    const auto result = installer::RunInstaller(*session_, *window_);
    window_->disconnect(this);
    return result;
  }

  // The pack counts as installed when its Version.ini exists under the program's DATA/Components
  // folder.
  bool Installed(const fs::path& program) const {
    return fs::exists(program / "DATA/Components/Sample LoadingScreens 1.0/Version.ini");
  }

  std::unique_ptr<testing_support::TempFolder> folder_;
  platform::ScriptedDialogs dialogs_;
  std::unique_ptr<installer::Session> session_;
  std::unique_ptr<InstallerWindow> window_;
  bool unexpected_ = false;

 private slots:
  // Each case gets its own copy of the sample pack, so cases that delete pack folders do not
  // affect each other.
  void init() {
    folder_ = std::make_unique<testing_support::TempFolder>();
    fs::copy(SAMPLE_PACK, *folder_ / "pack", fs::copy_options::recursive);
    dialogs_ = platform::ScriptedDialogs();
    unexpected_ = false;
  }

  // The window is built on the session, so it is destroyed first, then the session, then the
  // folder; the final check fails the case if any unexpected page appeared.
  void cleanup() {
    window_.reset();
    session_.reset();
    folder_.reset();
    QVERIFY(!unexpected_);
  }

  void languagePageOffersTheFilesAndSwitchesTheTexts() {
    const fs::path program = Copy("prog");
    // Answers are queued before Run because each must be waiting when its message box opens.
    dialogs_.QueueAnswer(platform::kIdYes);  // the exit question
    const auto result = Run({
        {"language",
         [](InstallerWindow& window) {
           QCOMPARE(window.page_title()->text(), QString("Please select a language:"));
           auto* list = window.findChild<QListWidget*>("languageList");
           QVERIFY(list);
           // The sample pack holds two language files, listed with Russian first.
           QCOMPARE(list->count(), 2);
           QCOMPARE(list->item(0)->text(), QString("Russian [Русский]"));
           QCOMPARE(list->item(1)->text(), QString("English [English]"));
           // On the first page, Next stays disabled until a language is chosen, and Back is always
           // disabled.
           QVERIFY(!window.next_button()->isEnabled());
           QVERIFY(!window.back_button()->isEnabled());
           QCOMPARE(window.back_button()->text(), QString("<< Back"));
           // Qt's standard buttons speak the language of the texts around them.
           QCOMPARE(YesButton(), QString("&Yes"));
           // Choosing a row switches the texts at once, including those of freshly made Qt message
           // boxes.
           list->setCurrentRow(0);
           QCOMPARE(window.next_button()->text(), QString("Далее >>"));
           QCOMPARE(YesButton(), QString("&Да"));
           list->setCurrentRow(1);
           QVERIFY(window.next_button()->isEnabled());
           QCOMPARE(window.next_button()->text(), QString("Next >>"));
           QCOMPARE(YesButton(), QString("&Yes"));
           window.next_button()->click();
         }},
        {"about",
         [](InstallerWindow& window) {
           QCOMPARE(window.page_title()->text(), QString("About the pack:"));
           auto* text = window.findChild<QPlainTextEdit*>("aboutText");
           QVERIFY(text && text->isReadOnly());
           QVERIFY(text->toPlainText().contains("Two loading screens"));
           // Back also stays disabled on the about page.
           QVERIFY(!window.back_button()->isEnabled());
           window.exit_button()->click();
         }},
    });
    QCOMPARE(result.outcome, installer::Outcome::kCancelled);
    // Only the exit question was shown.
    QCOMPARE(dialogs_.shown().size(), size_t{1});
    QCOMPARE(dialogs_.shown()[0].text, std::string("Do you really want to close the program?"));
    QCOMPARE(dialogs_.shown()[0].caption, std::string("Confirmation of exit..."));
    QVERIFY(!window_->isVisible());
    QVERIFY(!Installed(program));
  }

  void installsFromTheWindowWhichCannotBeClosedMeanwhile() {
    fs::remove_all(*folder_ / "pack/Language");  // no language files: Russian, no language page
    const fs::path program = Copy("prog");
    dialogs_.QueueAnswer(platform::kIdOk);   // folder found
    dialogs_.QueueAnswer(platform::kIdOk);   // installed
    dialogs_.QueueAnswer(platform::kIdYes);  // the exit question at the end
    size_t boxes_while_installing = 0;
    const auto result = Run({
        {"about",
         [](InstallerWindow& window) {
           // Without a language page, the window opens directly on the about page with the Russian
           // texts.
           QCOMPARE(window.size(), QSize(495, 328));
           QCOMPARE(window.windowTitle(), QString("Sample LoadingScreens 1.0"));
           QCOMPARE(window.page_title()->text(), QString("О пакете:"));
           QCOMPARE(window.exit_button()->text(), QString("Выход"));
           QCOMPARE(YesButton(), QString("&Да"));
           window.next_button()->click();
         }},
        {"progress",
         [&](InstallerWindow& window) {
           QVERIFY(!window.exit_button()->isEnabled());
           QVERIFY(!window.next_button()->isEnabled());
           QVERIFY(!window.back_button()->isEnabled());
           // Records how many boxes were shown when installing began; the finished page then
           // checks that exactly one more appeared.
           boxes_while_installing = dialogs_.shown().size();
           // A close request during installation is refused, and the window stays visible.
           window.close();
           QVERIFY(window.isVisible());
         }},
        {"finished",
         [&](InstallerWindow& window) {
           QCOMPARE(dialogs_.shown().size(), boxes_while_installing + 1);  // the result only
           QVERIFY(window.exit_button()->isEnabled());
           auto* bar = window.findChild<QProgressBar*>("progressBar");
           QVERIFY(bar);
           // The progress bar runs to 12 and is full when the finished page appears.
           QCOMPARE(bar->maximum(), 12);
           QCOMPARE(bar->value(), 12);
           QVERIFY(
               window.findChild<QLabel*>("elapsedLabel")->text().startsWith("Прошло времени: 00:"));
           window.close();  // the system button asks the exit question too
         }},
    });
    QCOMPARE(result.outcome, installer::Outcome::kInstalled);
    QVERIFY(Installed(program));
    // The run reports no program start; the last box shown is the start question.
    QVERIFY(!result.start);
    QCOMPARE(dialogs_.shown().back().text, platform::Ansi("Запустить программу Vornak.TQ?"));
  }

  void longPathsShowTheirFullTextInATooltip() {
    fs::remove_all(*folder_ / "pack/Language");
    // A 120-character folder name makes this copy's path long enough that the copy choice page
    // gives it a tooltip.
    const std::string long_name(120, 'x');
    const fs::path far_program = Copy("a/" + long_name);
    // A second registered copy brings up the copy choice page instead of a single found folder.
    Copy("b");
    dialogs_.QueueAnswer(platform::kIdYes);
    const QString far_exe = QString::fromStdString((far_program / "Vornak.TQ").string());
    Run({
        {"about", [](InstallerWindow& window) { window.next_button()->click(); }},
        {"copy choice",
         [&](InstallerWindow& window) {
           CheckCopyChoicePage(window, far_exe);
           window.exit_button()->click();
         }},
    });
  }

  void aClickAtTheBackButtonsCentreGoesBack() {
    fs::remove_all(*folder_ / "pack/Language");
    Copy("a");
    Copy("b");
    dialogs_.QueueAnswer(platform::kIdYes);
    const auto next = [](InstallerWindow& window) { window.next_button()->click(); };
    Run({
        {"about", next},
        {"copy choice",
         [](InstallerWindow& window) {
           QSignalSpy clicked(window.back_button(), &QPushButton::clicked);
           // A real mouse click is sent through the window handle at the button's centre, and the
           // spy counts whether it reached the button.
           QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                             window.back_button()->geometry().center());
           const bool reached = clicked.count() == 1;
           // Clicking by code when the mouse missed still takes the run back to the about page so
           // it can exit; the check comes afterwards so the miss is still reported.
           if (!reached) window.back_button()->click();  // the run goes on either way
           QVERIFY(reached);
         }},
        {"about", [](InstallerWindow& window) { window.exit_button()->click(); }},
    });
  }

  // Every page as the user walks through them: language, about, not found, copy choice (found
  // after going back), progress and the finished page; each is also saved as a screenshot.
  void noPageCoversAControlOrCutsAText() {
    // Faults from every page are gathered and reported together at the end, so one bad page does
    // not stop the walk through the others.
    QStringList faults;
    const auto check = [&faults](InstallerWindow& window, const QString& page) {
      faults << layout_check::CheckPage(&window, page, {VORNAK_SCREENSHOT_DIR, "installer"});
    };
    // The answers are queued in the order the flow asks its questions.
    dialogs_.QueueAnswer(platform::kIdOk);   // folder found
    dialogs_.QueueAnswer(platform::kIdOk);   // installed
    dialogs_.QueueAnswer(platform::kIdYes);  // the exit question
    dialogs_.QueueAnswer(platform::kIdOk);   // the other-copy hint
    dialogs_.QueueAnswer(platform::kIdNo);   // no start
    const auto result = Run({
        {"language",
         [&](InstallerWindow& window) {
           check(window, "language");
           window.findChild<QListWidget*>("languageList")->setCurrentRow(0);
           window.next_button()->click();
         }},
        {"about",
         [&](InstallerWindow& window) {
           check(window, "about");
           window.next_button()->click();
         }},
        {"not found",
         [&](InstallerWindow& window) {
           // No copy is registered at first, which gives the not found page; two copies registered
           // here make the search find them after going back.
           check(window, "not found");
           Copy("a/" + std::string(120, 'x'));
           Copy("b");
           window.back_button()->click();
         }},
        {"copy choice",
         [&](InstallerWindow& window) {
           check(window, "copy choice");
           // Row 1 is the short-path copy.
           window.findChild<QListWidget*>("copyList")->setCurrentRow(1);
           window.next_button()->click();
         }},
        {"progress", [&](InstallerWindow& window) { check(window, "progress"); }},
        {"finished",
         [&](InstallerWindow& window) {
           check(window, "finished");
           window.exit_button()->click();
         }},
    });
    QCOMPARE(result.outcome, installer::Outcome::kInstalled);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
  }

  // The first folder browse is cancelled and leaves the not found page in place; the second picks
  // a subfolder of the program, and the pack is then found installed in the program folder itself.
  void aCancelledFolderBrowserKeepsTheNotFoundPage() {
    fs::remove_all(*folder_ / "pack/Language");
    const fs::path program = *folder_ / "prog";
    tools::PeVersionOptions options;
    options.file_version = "1.5.0.2";
    // The executable exists but is not registered, so the search finds no copy.
    folder_->Write("prog/Vornak.TQ", tools::BuildPeWithVersion(options));
    fs::create_directories(program / "Mods/Any");
    int browsed = 0;
    dialogs_.QueueAnswer(platform::kIdOk);
    dialogs_.QueueAnswer(platform::kIdOk);
    dialogs_.QueueAnswer(platform::kIdYes);
    const auto next = [](InstallerWindow& window) { window.next_button()->click(); };
    const auto result = Run(
        {
            {"about", next},
            {"not found",
             [](InstallerWindow& window) {
               QCOMPARE(window.page_title()->text(), QString("Программа не найдена:"));
               auto* text = window.findChild<QPlainTextEdit*>("notFoundText");
               QVERIFY(text && text->toPlainText().startsWith("Не найдено ни одной копии"));
               QVERIFY(window.back_button()->isEnabled());
               window.next_button()->click();
             }},
            {"not found", next},
            {"progress", [](InstallerWindow&) {}},
            {"finished", [](InstallerWindow& window) { window.exit_button()->click(); }},
        },
        [&](const QString& title) -> std::optional<fs::path> {
          CheckBrowserTitle(title);
          // The first browse returns no folder, and every later one returns prog/Mods/Any.
          return ++browsed == 1 ? std::nullopt : std::optional<fs::path>(program / "Mods/Any");
        });
    // One browse per Next click on the not found page.
    QCOMPARE(browsed, 2);
    QCOMPARE(result.outcome, installer::Outcome::kInstalled);
    QVERIFY(Installed(program));
    // Chosen by hand: the hint to run the installer again for another copy.
    QCOMPARE(dialogs_.shown().at(dialogs_.shown().size() - 2).text,
             platform::Ansi("Для установки пакета в другую копию программы Vornak.TQ запустите "
                            "программу установки ещё раз!"));
  }

  void qtBoxesShowTheTextAndAnswerWithTheButtonPressed() {
    // Each case gives the box flags, the button to press, the expected icon and the answer code
    // MessageBox must return.
    struct Case {
      unsigned flags;
      QMessageBox::StandardButton press;  // NoButton: the box is closed with Escape
      QMessageBox::Icon icon;
      int answer;
    } cases[] = {
        {platform::kMbOkCancel | platform::kMbIconExclamation, QMessageBox::Ok,
         QMessageBox::Warning, platform::kIdOk},
        {platform::kMbOkCancel, QMessageBox::NoButton, QMessageBox::NoIcon, platform::kIdCancel},
        {platform::kMbYesNo | platform::kMbIconQuestion, QMessageBox::Yes, QMessageBox::Question,
         platform::kIdYes},
        {platform::kMbYesNo | platform::kMbIconQuestion, QMessageBox::NoButton,
         QMessageBox::Question, platform::kIdNo},
        {platform::kMbOk | platform::kMbIconStop, QMessageBox::Ok, QMessageBox::Critical,
         platform::kIdOk},
    };
    ui::QtDialogs dialogs(nullptr, ui::QtDialogs::SystemModal::kProgramModalOnTop);
    for (const auto& c : cases) {
      QString text;
      QMessageBox::Icon icon = QMessageBox::NoIcon;
      // A zero-time single shot fires once the modal box runs its own event loop; it reads the
      // active modal box and records its text and icon for the checks after MessageBox returns.
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        icon = box->icon();
        // Escape answers Cancel for an Ok/Cancel box and No for a Yes/No box, as the table
        // expects.
        if (c.press == QMessageBox::NoButton) {
          QTest::keyClick(box, Qt::Key_Escape);
        } else {
          box->button(c.press)->click();
        }
      });
      const int answer = dialogs.MessageBox(0, platform::Ansi("Строка 1\r\nСтрока 2"), "Caption...",
                                            c.flags | platform::kMbSystemModal);
      QCOMPARE(answer, c.answer);
      QCOMPARE(icon, c.icon);
      // The CRLF in the given text arrives in the box as a single newline.
      QCOMPARE(text, QString("Строка 1\nСтрока 2"));
    }
  }

 private:
  // The copy choice with a long path `far_exe` first and a short one second.
  static void CheckCopyChoicePage(InstallerWindow& window, const QString& far_exe) {
    auto* page = dynamic_cast<installer_ui::CopyChoicePage*>(window.page());
    QVERIFY(page);
    QListWidget* list = page->list();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), far_exe);
    // Only the long entry yields a tooltip text; the short one yields an empty string.
    QCOMPARE(page->ToolTipFor(list->visualItemRect(list->item(0)).center()), far_exe);
    QCOMPARE(page->ToolTipFor(list->visualItemRect(list->item(1)).center()), QString());
    // The tooltip comes with the mouse over the long entry and stays while the mouse rests and
    // moves on over it (long enough for the list's own tooltip event to come).
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto move_to = [&](int row, int x) {
      const QRect rect = list->visualItemRect(list->item(row));
      QTest::mouseMove(window.windowHandle(),
                       list->viewport()->mapTo(&window, QPoint(x, rect.center().y())));
    };
    // 1200 ms at each of two points along the long row gives the list's delayed tooltip time to
    // appear and checks that it stays while the mouse moves.
    for (const int x : {30, 200}) {
      move_to(0, x);
      QTest::qWait(1200);
      QVERIFY2(QToolTip::isVisible(), qPrintable(QString("gone at x = %1").arg(x)));
      QCOMPARE(QToolTip::text(), far_exe);
    }
    move_to(1, 30);
    // QTRY_VERIFY polls until the tooltip has gone after the mouse moves onto the short entry.
    QTRY_VERIFY(!QToolTip::isVisible());
    // The page's title, two lines with this program name, shows whole above the list.
    const QLabel* title = window.page_title();
    // If the height needed at the current width is no more than the label's height, the wrapped
    // title is not cut.
    QVERIFY(title->heightForWidth(title->width()) <= title->height());
    QVERIFY(title->geometry().bottom() < list->mapTo(&window, QPoint(0, 0)).y());
    QVERIFY(!window.next_button()->isEnabled());
    list->setCurrentRow(1);
    QVERIFY(window.next_button()->isEnabled());
  }

  // What the Yes button of a message box made now says.
  static QString YesButton() {
    // A box made at the moment of the call uses the current translation, so its Yes text shows the
    // active language.
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
  }

  static void CheckBrowserTitle(const QString& title) {
    QCOMPARE(title, QString("Выберите папку программы:"));
  }
};

// QTEST_MAIN creates the application object and runs every private slot as a test case.
QTEST_MAIN(InstallerWindowTest)
#include "installer_window_test.moc"
