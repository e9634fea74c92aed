/*
 * Picks the display language from the command-line choice or, without one, from the locale
 * environment variables.
 */
#include "shell/language.h"

#include <cstdlib>
#include <string_view>

Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  std::string_view locale;
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value != nullptr && value[0] != '\0') {
      locale = value;
      break;
    }
  }
  // "C.UTF-8" is still the C locale: only the part before the codeset names the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // For example "ja_JP.UTF-8" is cut to "ja_JP" and gives Japanese, and "en_US@euro" is cut to
  // "en_US" and gives English.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("ja")) {
    return Language::Japanese;
  }
  return Language::English;
}

Language ChooseLanguage(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::Japanese: return Language::Japanese;
    case LanguageChoice::English: return Language::English;
    case LanguageChoice::FromLocale: break;
  }
  return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
