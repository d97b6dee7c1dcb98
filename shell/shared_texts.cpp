/*
 * Holds the built-in texts of the shared procedures and one process-wide copy that a language pack
 * may overwrite in place.
 */
#include "shell/shared_texts.h"

#include "platform/text.h"

namespace shell {

SharedTexts BuiltInSharedTexts() {
  // The texts fill the SharedTexts fields in declaration order, so a new field must be added here
  // at the same position.
  return {
      platform::Ansi("Предупреждение..."),
      platform::Ansi("Настройки программы %s \r\n\r\nОтсутствовали или содержали неверные значения "
                     "%d из %d параметров. \r\nОшибки в структуре данных исправлены. Файл "
                     "восстановлен."),
      platform::Ansi("Доступны новые дополнения или патчи для программы, \r\nвы можете "
                     "просмотреть и выборочно скачать их в окне\r\n\"Проверка наличия "
                     "дополнений\"..."),
      platform::Ansi("Сообщение..."),
      platform::Ansi("Открыть окно проверки дополнений?"),
  };
}

SharedTexts& CurrentSharedTexts() {
  // Built from the built-in texts on first use. Changes made through the returned reference last
  // for the rest of the run.
  static SharedTexts texts = BuiltInSharedTexts();
  return texts;
}

}  // namespace shell
