// Window tests that switch the interface language: the sample data and the sample language packs
// in the program folder, and the language state of the process put back to Russian afterwards, so
// that the next test starts from the designed texts.
#pragma once

#include <filesystem>

#include "lang/interface_language.h"
#include "lang/language_settings.h"
#include "lang/translation_store.h"
#include "shell/shared_texts.h"
#include "tests/ui/configurator/window_fixture.h"

namespace ui {

class LanguageFixture : public WindowFixture {
 protected:
  LanguageFixture() {
    CopySampleData();
    std::filesystem::copy(VORNAK_SAMPLE_LANGUAGE, root_ / "Program/Language",
                          std::filesystem::copy_options::recursive);
  }
  ~LanguageFixture() override {
    lang::SetInterfaceLanguage("Russian");
    lang::CurrentStore().Clear();
    lang::RecordedDefaults().clear();
    lang::CurrentLanguageState() = {};
    shell::CurrentSharedTexts() = shell::BuiltInSharedTexts();
  }
};

}  // namespace ui
