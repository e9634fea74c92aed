/*
 * Checks that LanguageFromLocale picks Japanese or English from the LC_ALL, LC_MESSAGES and LANG
 * values, taken in that order, and that ChooseLanguage returns the language an explicit choice
 * names.
 */
#include <gtest/gtest.h>

#include "shell/language.h"

namespace {

TEST(LanguageFromLocale, FirstSetVariableDecides) {
  using L = Language;
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language want;
  };
  // Japanese comes from unset, empty, C, POSIX, C.UTF-8 and ja values. Any other locale gives
  // English, even one that starts with C or j, such as "Cy_GB" or "jv_ID".
  const Case cases[] = {
      {nullptr, nullptr, nullptr, L::Japanese},
      {"", "", "", L::Japanese},
      {nullptr, nullptr, "C", L::Japanese},
      {nullptr, nullptr, "POSIX", L::Japanese},
      {nullptr, nullptr, "C.UTF-8", L::Japanese},
      {nullptr, nullptr, "ja_JP.UTF-8", L::Japanese},
      {nullptr, nullptr, "ja", L::Japanese},
      {nullptr, nullptr, "en_US.UTF-8", L::English},
      {nullptr, nullptr, "de_DE@euro", L::English},
      {nullptr, nullptr, "Cy_GB", L::English},  // not the C locale
      {nullptr, nullptr, "jv_ID", L::English},
      // Order: LC_ALL, then LC_MESSAGES, then LANG; empty counts as unset.
      {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", L::English},
      {"ja_JP.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", L::Japanese},
      {"", "en_GB.UTF-8", "ja_JP.UTF-8", L::English},
      {"", "", "fr_FR.UTF-8", L::English},
      {"C", "en_GB.UTF-8", "en_GB.UTF-8", L::Japanese},
  };
  for (const Case& c : cases) {
    // The failure message prints all three inputs, with "-" for an unset one, so a failing row can
    // be found in the table.
    EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.want)
        << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
        << (c.lang ? c.lang : "-");
  }
  EXPECT_EQ(ChooseLanguage(LanguageChoice::English), L::English);
  EXPECT_EQ(ChooseLanguage(LanguageChoice::Japanese), L::Japanese);
}

}  // namespace
