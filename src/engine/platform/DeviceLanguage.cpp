/*
 * Turns the locales SDL reports into one language of the enumeration. PreferredLocales copies
 * SDL's list into strings, SystemLanguageOf takes the first, and LanguageOfLocale cuts out its
 * language code and looks it up in a constant table. The same table serves the name lookups in
 * both directions.
 */
#include "engine/platform/DeviceLanguage.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace clawline::engine {
namespace {

struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    std::string_view codes; // ISO 639 codes, separated by spaces
};

// Searched by language, name or code, never by index. Rows with no codes can be reached by name or
// language but not through a code. The array size must grow with a new row.
constexpr std::array<LanguageEntry, 44> Languages{{
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he iw"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id in"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no nb nn"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh sr hr bs"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Unknown, "Unknown", ""},
    {SystemLanguage::Hindi, "Hindi", "hi"},
}};

// Compares whole words: for "he iw" and "iw", the first round tests "he", the second "iw". With no
// space left, find gives npos, so substr takes all that remains and the list then ends.
bool ListsCode(std::string_view codes, std::string_view code) {
    while (!codes.empty()) {
        const std::size_t space = codes.find(' ');
        if (codes.substr(0, space) == code) {
            return true;
        }
        codes = space == std::string_view::npos ? std::string_view() : codes.substr(space + 1);
    }
    return false;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The lambda takes unsigned char because std::tolower is undefined for most negative values,
    // which plain char can give for non-ASCII bytes.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Chinese is written in two scripts; the region (or an explicit script) says which.
SystemLanguage ChineseOf(const std::string& rest) {
    for (const char* traditional : {"hant", "tw", "hk", "mo"}) {
        if (rest.find(traditional) != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
    }
    for (const char* simplified : {"hans", "cn", "sg"}) {
        if (rest.find(simplified) != std::string::npos) {
            return SystemLanguage::ChineseSimplified;
        }
    }
    // A bare "zh" has no mark to go by and stays plain Chinese.
    return SystemLanguage::Chinese;
}

} // namespace

void SetPreferredLocale(const std::string& locale) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, locale.empty() ? nullptr : locale.c_str());
}

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> locales;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) {
        return locales;
    }
    // The list ends at an entry whose language is null; an entry's country may be null too.
    for (const SDL_Locale* locale = list; locale->language; ++locale) {
        locales.push_back(locale->country ? std::string(locale->language) + "_" + locale->country
                                          : std::string(locale->language));
    }
    // One call frees the entries and their text together, so it must come after the copies above.
    SDL_free(list);
    return locales;
}

// "zh_TW.UTF-8" lowers to "zh_tw.utf-8", is cut at 2 into "zh" and "_tw.utf-8", and gives
// ChineseTraditional. Without a separator `end` is npos and the whole text is the code.
SystemLanguage LanguageOfLocale(std::string_view locale) {
    const std::string lowered = Lowered(locale);
    const std::size_t end = lowered.find_first_of("_-.@");
    const std::string code = lowered.substr(0, end);
    if (code.empty()) {
        return SystemLanguage::Unknown;
    }
    // Must come before the table search, whose "zh" row would answer plain Chinese for every
    // region.
    if (code == "zh") {
        return ChineseOf(end == std::string::npos ? std::string() : lowered.substr(end));
    }
    for (const LanguageEntry& entry : Languages) {
        if (ListsCode(entry.codes, code)) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

// Later locales are not tried: {"xx", "de"} gives Unknown, not German.
SystemLanguage SystemLanguageOf(std::span<const std::string> preferredLocales) {
    return preferredLocales.empty() ? SystemLanguage::Unknown : LanguageOfLocale(preferredLocales.front());
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view LanguageName(SystemLanguage language) {
    for (const LanguageEntry& entry : Languages) {
        if (entry.language == language) {
            return entry.name;
        }
    }
    return "Unknown";
}

// Case counts: "german" finds nothing. "Unknown" has a row, so it gives that language and not an
// empty result.
std::optional<SystemLanguage> LanguageNamed(std::string_view name) {
    for (const LanguageEntry& entry : Languages) {
        if (entry.name == name) {
            return entry.language;
        }
    }
    return std::nullopt;
}

} // namespace clawline::engine
