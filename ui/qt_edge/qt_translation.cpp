/*
 * Installs Qt's standard-text translation for an interface language. The language name is matched
 * to a QLocale, and the earlier translator, found by its object name, is deleted. A qtbase file
 * for that locale is then loaded and installed as a child of the application.
 */
#include "ui/qt_edge/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <optional>

namespace ui {
namespace {

constexpr char kTranslatorName[] = "qtStandardTexts";

std::optional<QLocale> LocaleOf(std::string_view language) {
  const QString name =
      QString::fromLatin1(language.data(), static_cast<qsizetype>(language.size())).trimmed();
  if (name.isEmpty()) return std::nullopt;
  // The language packs' transliterated name of Russian.
  if (name.compare(QLatin1String("Russkii"), Qt::CaseInsensitive) == 0) {
    return QLocale(QLocale::Russian);
  }
  // Every Qt language is tried by its English name with case ignored; for example " german " is
  // trimmed and matches QLocale::German.
  for (int code = QLocale::AnyLanguage + 1; code <= QLocale::LastLanguage; ++code) {
    const auto candidate = static_cast<QLocale::Language>(code);
    if (QLocale::languageToString(candidate).compare(name, Qt::CaseInsensitive) == 0) {
      return QLocale(candidate);
    }
  }
  return std::nullopt;
}

}  // namespace

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool UseQtTranslation(std::string_view language, const QString& folder) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return false;
  // The application owns the installed translator; deleting it also uninstalls it.
  delete application->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
  const std::optional<QLocale> locale = LocaleOf(language);
  // The unique_ptr owns the translator until it is handed to the application, so a failed load
  // deletes it.
  auto translator = std::make_unique<QTranslator>();
  if (!locale ||
      !translator->load(*locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
    return false;
  }
  translator->setObjectName(kTranslatorName);
  translator->setParent(application);
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace ui
