/*
 * Looks up texts by keyword in one dictionary picked from a set. Initialize chooses that
 * dictionary from the device's locales and SetDictionary changes it later; both go through Select,
 * which keeps the dictionary pointer and the language in step. Translate reads only that
 * selection, so before one exists every lookup falls back to its keyword.
 */
#include "game/services/TarqLocalizationController.hpp"

#include "game/utils/ComponentExtensions.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

// Static because SelectedDictionary returns a reference, which has to outlive the call.
const KeywordDictionary& NoKeywords() {
    static const KeywordDictionary empty;
    return empty;
}

std::string NameOf(engine::SystemLanguage language) {
    return std::string(engine::LanguageName(language));
}

} // namespace

void TarqLocalizationController::Initialize() {
    const std::vector<std::string> locales = engine::PreferredLocales();
    Initialize(locales);
}

void TarqLocalizationController::Initialize(std::span<const std::string> preferredLocales) {
    _supportedLanguages = _keywordDictionarySet->SupportedLanguages();
    if (_supportedLanguages.empty()) {
        // Returning here leaves the selection as it was, so a first Initialize with an empty set
        // leaves no dictionary selected.
        ComponentExtensions::TarqLogError(*this,
                                          "No language support found for TarqLocalization to initialize. "
                                          "You should add at least one language to the dictionary set.");
        return;
    }
    const engine::SystemLanguage device = engine::SystemLanguageOf(preferredLocales);
    const bool supported = std::find(_supportedLanguages.begin(), _supportedLanguages.end(), device) !=
                           _supportedLanguages.end();
    // English has to be in the set for a device whose language is not; a set without it fails here.
    Select(supported ? device : engine::SystemLanguage::English);
}

void TarqLocalizationController::Select(engine::SystemLanguage language) {
    // Points into the set rather than copying, so the selected entry must stay where it is while
    // selected.
    _selectedDictionary = &_keywordDictionarySet->Dictionaries()[language];
    _selectedLanguage = language;
}

std::string TarqLocalizationController::Translate(const std::string& keyword) const {
    std::string text;
    if (SelectedDictionary().TryGetValue(keyword, text)) {
        return text;
    }
    ComponentExtensions::TarqLogError(*this, "Translated value of " + keyword +
                                                 " could not be found in the " + NameOf(_selectedLanguage) +
                                                 " dictionary.");
    return keyword;
}

void TarqLocalizationController::SetDictionary(engine::SystemLanguage language) {
    // Select does not check the language itself, so a missing one has to be turned away first.
    if (!_keywordDictionarySet->Dictionaries().ContainsKey(language)) {
        ComponentExtensions::TarqLogError(*this,
                                          "A dictionary for " + NameOf(language) + " could not be found.");
        return;
    }
    Select(language);
    // Raised after Select so that listeners already read the new language; Initialize selects
    // without raising it.
    DictionaryChanged.Raise();
}

const KeywordDictionary& TarqLocalizationController::SelectedDictionary() const noexcept {
    return _selectedDictionary ? *_selectedDictionary : NoKeywords();
}

} // namespace clawline::game
