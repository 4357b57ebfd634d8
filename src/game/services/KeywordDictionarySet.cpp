/*
 * Reads the localization texts from two levels of pair lists, languages outside and keywords
 * inside, and fails on the node at fault. Entries are added straight to a dictionary's list, so
 * OnAfterDeserialize has to run once that list is complete: first for each inner dictionary, then
 * for the outer one.
 */
#include "game/services/KeywordDictionarySet.hpp"
#include "engine/core/QuotedText.hpp"

#include <algorithm>
#include <utility>

namespace clawline::game {
namespace {

// The authored list of a map: {"list": [{"Key": ..., "Value": ...}, ...]}.
engine::AssetNode PairList(const engine::AssetNode& node) {
    if (!node.IsObject()) {
        node.Fail("expected an object with a \"list\" of pairs");
    }
    const engine::AssetNode list = node["list"];
    if (!list.IsArray()) {
        list.Fail("expected an array of {\"Key\", \"Value\"} pairs");
    }
    return list;
}

engine::SystemLanguage ReadLanguage(const engine::AssetNode& node) {
    const std::string name = node.As<std::string>();
    // A name outside the known languages stops the load instead of being skipped, so a misspelt
    // language cannot go missing unnoticed.
    if (const auto language = engine::LanguageNamed(name)) {
        return *language;
    }
    node.Fail("unknown language \"" + name + "\" (a name of the device's languages, like English or German)");
}

KeywordDictionary ReadKeywords(const engine::AssetNode& node) {
    const engine::AssetNode list = PairList(node);
    KeywordDictionary keywords;
    // Repeated keywords are let through here, unlike repeated languages in Load.
    for (std::size_t i = 0; i < list.Size(); ++i) {
        keywords.list.emplace_back(list[i]["Key"].As<std::string>(), list[i]["Value"].As<std::string>());
    }
    keywords.OnAfterDeserialize();
    return keywords;
}

} // namespace

KeywordDictionarySet::KeywordDictionarySet(LanguageDictionaries dictionaries)
    : _dictionaries(std::move(dictionaries)) {}

std::vector<engine::SystemLanguage> KeywordDictionarySet::SupportedLanguages() const {
    std::vector<engine::SystemLanguage> languages;
    // Load refuses repeats, but the public constructor does not check for them, so a language
    // listed twice is still reported once, at its first place.
    for (const auto& pair : _dictionaries.list) {
        if (std::find(languages.begin(), languages.end(), pair.Key) == languages.end()) {
            languages.push_back(pair.Key);
        }
    }
    return languages;
}

KeywordDictionarySet KeywordDictionarySet::Load(const engine::AssetNode& node) {
    const engine::AssetNode list = PairList(node["dictionaries"]);
    LanguageDictionaries dictionaries;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const engine::SystemLanguage language = ReadLanguage(list[i]["Key"]);
        // Runs before this language's keywords are read, so English, German, English fails on the
        // third Key.
        for (const auto& earlier : dictionaries.list) {
            if (earlier.Key == language) {
                list[i]["Key"].Fail(engine::Quoted(list[i]["Key"].As<std::string>()) + " is used twice");
            }
        }
        dictionaries.list.emplace_back(language, ReadKeywords(list[i]["Value"]));
    }
    // A device language without a dictionary falls back to English.
    const bool hasEnglish =
        std::any_of(dictionaries.list.begin(), dictionaries.list.end(),
                    [](const auto& pair) { return pair.Key == engine::SystemLanguage::English; });
    // Tested after the whole list is read, since English may stand anywhere in it; an empty list
    // fails here too.
    if (!hasEnglish) {
        list.Fail("no English dictionary; English is what every other language falls back to");
    }
    dictionaries.OnAfterDeserialize();
    return KeywordDictionarySet(std::move(dictionaries));
}

} // namespace clawline::game
