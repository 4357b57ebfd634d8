#pragma once
// The device's language: the platform's language enumeration (its numbers are fixed, English is 10), the
// locales the player prefers as the operating system reports them (through SDL), and how a locale maps to
// a language.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace clawline::engine {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hindi = 43,
};

// The locales the player prefers, most preferred first, as "language" or "language_COUNTRY" ("de",
// "en_GB"); empty when the system tells none.
std::vector<std::string> PreferredLocales();
// Makes the device answer with this one locale instead of the system's ("" gives the system's back).
void SetPreferredLocale(const std::string& locale);
// The language of a locale ("de_AT" and "de-AT" are German, "zh_TW" is ChineseTraditional); Unknown when
// the locale names no language of the enumeration.
SystemLanguage LanguageOfLocale(std::string_view locale);
// The device's system language: that of the most preferred locale, Unknown when there is none.
SystemLanguage SystemLanguageOf(std::span<const std::string> preferredLocales);
// The enumerator's name ("German").
std::string_view LanguageName(SystemLanguage language);
// The language of that enumerator name, if any.
std::optional<SystemLanguage> LanguageNamed(std::string_view name);

} // namespace clawline::engine
