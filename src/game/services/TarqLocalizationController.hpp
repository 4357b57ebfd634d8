#pragma once
// The framework's keyword translation: picks the device's language when the dictionary set has it, English
// otherwise, and turns keywords into that language's texts. An unknown keyword stays as it is (and is
// logged once per lookup), so a missing translation shows the keyword rather than nothing. The game ships
// it without translating any text yet.
#include "engine/core/Event.hpp"
#include "engine/platform/DeviceLanguage.hpp"
#include "game/runtime/SingletonComponent.hpp"
#include "game/services/KeywordDictionarySet.hpp"

#include <span>
#include <string>
#include <vector>

namespace clawline::game {

class TarqLocalizationController final : public SingletonComponent<TarqLocalizationController> {
public:
    // Raised when SetDictionary switches the language.
    engine::Event<> DictionaryChanged;

    // The authored dictionary set; it outlives the controller (an asset of the run).
    explicit TarqLocalizationController(const KeywordDictionarySet& keywordDictionarySet)
        : _keywordDictionarySet(&keywordDictionarySet) {}

    // Selects the device's language (from the system's preferred locales) or English.
    void Initialize();
    // The same with the device's preferred locales given, most preferred first.
    void Initialize(std::span<const std::string> preferredLocales);
    // The keyword's text in the selected language; the keyword itself (and an error line) when it has none.
    std::string Translate(const std::string& keyword) const;
    // Selects the language when the set has it, raising DictionaryChanged; otherwise logs an error and
    // keeps the current one.
    void SetDictionary(engine::SystemLanguage language);

    // The selected language's keywords (empty before a language is selected).
    const KeywordDictionary& SelectedDictionary() const noexcept;
    // The language the texts are in (English until one is selected).
    engine::SystemLanguage SelectedLanguage() const noexcept { return _selectedLanguage; }
    // The dictionary set's languages, as the last Initialize found them.
    const std::vector<engine::SystemLanguage>& SupportedLanguages() const noexcept {
        return _supportedLanguages;
    }

protected:
    // A placed controller is ready before anything can ask it.
    void Awake() override { Initialize(); }

private:
    void Select(engine::SystemLanguage language);

    const KeywordDictionarySet* _keywordDictionarySet;
    const KeywordDictionary* _selectedDictionary = nullptr;
    engine::SystemLanguage _selectedLanguage = engine::SystemLanguage::English;
    std::vector<engine::SystemLanguage> _supportedLanguages;
};

} // namespace clawline::game
