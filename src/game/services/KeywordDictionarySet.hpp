#pragma once
// The localization texts, from assets/KeywordDictionarySet.json: for each language of the device a map from
// keyword to the text shown in that language. Both maps are authored as ordered lists of pairs; a repeated
// language or keyword keeps its first pair.
#include "engine/platform/DeviceLanguage.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/utils/GenericDictionary.hpp"

#include <string>
#include <vector>

namespace clawline::game {

using KeywordDictionary = GenericDictionary<std::string, std::string>;
using LanguageDictionaries = GenericDictionary<engine::SystemLanguage, KeywordDictionary>;

class KeywordDictionarySet {
public:
    KeywordDictionarySet() = default;
    // A set of these maps (they must have been rebuilt from their lists).
    explicit KeywordDictionarySet(LanguageDictionaries dictionaries);

    // Each language's keywords.
    const LanguageDictionaries& Dictionaries() const noexcept { return _dictionaries; }
    // The set's languages in authored order.
    std::vector<engine::SystemLanguage> SupportedLanguages() const;

    // Reads {"dictionaries": {"list": [{"Key": "English", "Value": {"list": [{"Key": k, "Value": text}]}}]}};
    // a bad field fails naming the file and field.
    static KeywordDictionarySet Load(const engine::AssetNode& node);

private:
    LanguageDictionaries _dictionaries;
};

} // namespace clawline::game
