// Which language the game's own texts (menus' notes, talks, endings) are shown in.
#pragma once

enum class Language { Japanese, English };

// What the command line asked for; FromLocale leaves it to the environment.
enum class LanguageChoice { FromLocale, Japanese, English };

// The first of LC_ALL, LC_MESSAGES and LANG that is set and non-empty decides: one that
// starts with "ja", or none at all, "C" or "POSIX" (with any codeset, "C.UTF-8"), keeps the
// game Japanese; any other locale gives English. Null arguments count as unset.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The option wins; without it the process environment decides.
Language ChooseLanguage(LanguageChoice choice);
