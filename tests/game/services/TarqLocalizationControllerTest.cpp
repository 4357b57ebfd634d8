// Keyword translation by the device's language, with English as the fallback.
#include "game/services/TarqLocalizationController.hpp"

#include "engine/EngineFixture.hpp"
#include "engine/core/Log.hpp"
#include "game/content/LocalizationContent.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clawline::game {
namespace {

using engine::SystemLanguage;

// Builds a dictionary the way loaded data would arrive: the serialised list is filled first and
// OnAfterDeserialize runs once at the end, so pairs added after that call would not be covered by
// it.
KeywordDictionary Keywords(std::vector<std::pair<std::string, std::string>> pairs) {
    KeywordDictionary keywords;
    for (auto& [keyword, text] : pairs) {
        keywords.list.emplace_back(keyword, text);
    }
    keywords.OnAfterDeserialize();
    return keywords;
}

// English comes before German, and the supported languages are expected back in that order. The
// outer list needs its own OnAfterDeserialize call, besides the one each inner dictionary gets
// from Keywords.
KeywordDictionarySet EnglishAndGerman() {
    LanguageDictionaries dictionaries;
    dictionaries.list.emplace_back(SystemLanguage::English, Keywords({{"Play", "Play"}, {"Next", "Next"}}));
    dictionaries.list.emplace_back(SystemLanguage::German,
                                   Keywords({{"Play", "Spielen"}, {"Next", "Weiter"}}));
    dictionaries.OnAfterDeserialize();
    return KeywordDictionarySet(std::move(dictionaries));
}

// Returning all the texts lets a case compare the whole list, which checks the wording and the
// number of lines at once.
std::vector<std::string> RecentTexts() {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine::Log::Recent()) {
        texts.push_back(line.text);
    }
    return texts;
}

class Localization : public engine::EngineFixture {
protected:
    // The component initialises itself from the system's languages as it wakes, so cases that need
    // a certain language call Initialize again with their own list. The log is cleared after
    // waking for the same reason.
    TarqLocalizationController& Controller(const KeywordDictionarySet& set) {
        auto& controller = engine::GameObject::Create("TarqLocalizationController")
                               .AddComponent<TarqLocalizationController>(set);
        engine::Log::ClearRecent(); // what the machine running the tests prefers is not under test
        return controller;
    }
    // Holds only two languages, which leaves French to serve as the unsupported one.
    const KeywordDictionarySet set = EnglishAndGerman();
};

TEST_F(Localization, TheDevicesLanguageIsPickedWhenSupportedAndEnglishOtherwise) {
    const struct {
        std::vector<std::string> preferredLocales;
        SystemLanguage selected;
    } cases[] = {
        {{"de_AT"}, SystemLanguage::German},
        {{"de", "en"}, SystemLanguage::German},
        {{"en_GB", "de"}, SystemLanguage::English},
        {{"fr_FR"}, SystemLanguage::English},
        {{"fr", "de"}, SystemLanguage::English}, // the device's language is its first one
        {{}, SystemLanguage::English},
        {{"C"}, SystemLanguage::English},
    };
    // One controller is initialised again for each case, so a selection left over from the case
    // before would show: en_GB follows a German case and must give English.
    TarqLocalizationController& controller = Controller(set);
    for (const auto& c : cases) {
        // Only labels a failure with the locales that were tried.
        std::string locales;
        for (const std::string& locale : c.preferredLocales) {
            locales += locale + " ";
        }
        controller.Initialize(c.preferredLocales);
        EXPECT_EQ(controller.SelectedLanguage(), c.selected) << locales;
        EXPECT_EQ(controller.Translate("Play"), c.selected == SystemLanguage::German ? "Spielen" : "Play")
            << locales;
    }
    // Falling back to English is normal behaviour and logs nothing, even for an empty list.
    EXPECT_TRUE(engine::Log::Recent().empty());
    EXPECT_EQ(controller.SupportedLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::German}));
}

TEST_F(Localization, AnUnknownKeywordComesBackUnchangedWithOneErrorLine) {
    TarqLocalizationController& controller = Controller(set);
    controller.Initialize(std::vector<std::string>{"de_DE"});
    EXPECT_EQ(controller.Translate("Retry"), "Retry");
    // Comparing the full list means exactly one line was logged. It names the language of the
    // dictionary that was searched, not the locale passed in.
    EXPECT_EQ(RecentTexts(),
              std::vector<std::string>{"<color=red>[clawline::game::TarqLocalizationController]: "
                                       "Translated value of Retry could not be found in the German "
                                       "dictionary.</color>"});
}

TEST_F(Localization, SetDictionarySwitchesToASupportedLanguageOnly) {
    TarqLocalizationController& controller = Controller(set);
    controller.Initialize(std::vector<std::string>{"en_US"});
    int changes = 0;
    // Subscribed after Initialize, so the selection made there is not counted.
    const engine::Subscription changed = controller.DictionaryChanged.Subscribe([&] { ++changes; });
    controller.SetDictionary(SystemLanguage::German);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(controller.Translate("Next"), "Weiter");
    EXPECT_TRUE(engine::Log::Recent().empty());

    // A refused language leaves everything as it was: the event is not raised, German stays
    // selected, and one error line is logged.
    controller.SetDictionary(SystemLanguage::French);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(controller.SelectedLanguage(), SystemLanguage::German);
    EXPECT_EQ(RecentTexts(),
              std::vector<std::string>{"<color=red>[clawline::game::TarqLocalizationController]: A "
                                       "dictionary for French could not be found.</color>"});
}

TEST_F(Localization, ASetWithoutLanguagesIsReportedAndTranslatesNothing) {
    const KeywordDictionarySet empty;
    TarqLocalizationController& controller = Controller(empty);
    controller.Initialize(std::vector<std::string>{"de"});
    // The log was cleared after the controller woke, so this single line comes from the Initialize
    // call above. The assertion also guards the index below.
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    // Searches for the sentence inside the line, so the prefix and colour tags around it are left
    // open.
    EXPECT_NE(
        engine::Log::Recent()[0].text.find("No language support found for TarqLocalization to initialize. "
                                           "You should add at least one language to the dictionary set."),
        std::string::npos);
    // With no dictionary to look in, the keyword itself still comes back, as it does for an
    // unknown keyword.
    EXPECT_EQ(controller.Translate("Play"), "Play");
}

TEST_F(Localization, TheShippedTemplateFollowsTheDeviceAndTranslatesEveryKeywordInEveryLanguage) {
    content::RegisterLocalizationContent(engine.Resources());
    // Instantiates the registered template instead of using the fixture's Controller, so the
    // dictionaries under test are the game's own and the log is not cleared on the way.
    engine::GameObject& object = engine::Instantiate(
        engine.Resources().Load<engine::Template>(content::LocalizationControllerTemplate));
    TarqLocalizationController& controller = *object.GetComponent<TarqLocalizationController>();
    controller.Initialize(std::vector<std::string>{"tr_TR"});
    EXPECT_EQ(controller.Translate("Play"), "Oyna");
    EXPECT_EQ(controller.SupportedLanguages().size(), 3u) << "English, German and Turkish";

    controller.SetDictionary(SystemLanguage::English);
    // The English keywords are the reference for the other languages. They are copied, because the
    // selected dictionary changes inside the loop.
    const std::vector<std::string> keywords = controller.SelectedDictionary().Keys();
    for (const SystemLanguage language : controller.SupportedLanguages()) {
        SCOPED_TRACE(std::string(engine::LanguageName(language)));
        // Cleared for each language before it is selected, so an error from the selection or a
        // translation counts against that language.
        engine::Log::ClearRecent();
        controller.SetDictionary(language);
        // An equal count, together with every English keyword being found, means the two key sets
        // match: nothing is missing and nothing is extra.
        EXPECT_EQ(controller.SelectedDictionary().Count(), static_cast<int>(keywords.size()));
        for (const std::string& keyword : keywords) {
            // Catches only a keyword whose text is empty. A missing keyword comes back as itself,
            // which is not empty, and is caught by the log check after the loop.
            EXPECT_FALSE(controller.Translate(keyword).empty()) << keyword;
        }
        EXPECT_TRUE(engine::Log::Recent().empty()) << "a keyword has no text";
    }
}

// The language settings of the process, put back after the test.
class DeviceLocales {
public:
    // Clears all three variables before setting one, so the settings of the machine running the
    // tests cannot mix with the given list. LANGUAGE may hold several languages separated by
    // colons.
    explicit DeviceLocales(const char* language) {
        for (const char* name : {"LANGUAGE", "LANG", "LC_ALL"}) {
            const char* value = std::getenv(name);
            // Copied into a string before the variable is unset, as the pointer from getenv may
            // not survive that. An empty optional records "was not set", which differs from being
            // set to an empty text.
            _saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            unsetenv(name);
        }
        setenv("LANGUAGE", language, 1);
    }
    // Restores in the destructor, so the settings also come back when a failed assertion leaves
    // the test early. A variable that was not set before is removed, not set to empty.
    ~DeviceLocales() {
        for (const auto& [name, value] : _saved) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(Localization, APlacedControllerFollowsTheLanguagesTheSystemPrefers) {
    // Must come before the controller is created, because the controller reads the system's
    // languages as it wakes and this case never calls Initialize itself.
    const DeviceLocales locales("de_CH:tr");
    const std::vector<std::string> preferred = engine::PreferredLocales();
    // An assertion, because front() on an empty list is undefined.
    ASSERT_FALSE(preferred.empty());
    EXPECT_EQ(preferred.front(), "de_CH");
    TarqLocalizationController& controller = Controller(set); // initialised as it wakes
    EXPECT_EQ(controller.SelectedLanguage(), SystemLanguage::German);
    EXPECT_EQ(controller.Translate("Play"), "Spielen");
}

TEST(KeywordDictionarySetTest, AnUnknownLanguageFailsNamingTheFileAndField) {
    // The entry is well formed apart from its language name, so the key is the only thing that can
    // be refused.
    const auto set = engine::AssetNode::FromJson(
        engine::Json::parse(R"({"dictionaries": {"list": [{"Key": "Klingon", "Value": {"list": []}}]}})"),
        "KeywordDictionarySet.json");
    try {
        KeywordDictionarySet::Load(set);
        // Returns from the test at once; it is reached only if the bad language was accepted.
        FAIL() << "loaded";
    } catch (const engine::AssetException& error) {
        const std::string message = error.what();
        // The file, the bad value and the path to the field are looked for separately, which
        // leaves the rest of the wording free.
        EXPECT_NE(message.find("KeywordDictionarySet.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Klingon"), std::string::npos) << message;
        EXPECT_NE(message.find("list[0].Key"), std::string::npos) << message;
    }
}

TEST(DeviceLanguageTest, ALocaleNamesItsLanguageWhateverItsRegionOrSpelling) {
    // Covers both separators, upper case and an encoding suffix. Chinese comes out in three ways:
    // by region (zh_TW is traditional), by script (zh-Hans is simplified), and as plain Chinese
    // when neither is given. "C" and an empty text name no language.
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"de_AT", SystemLanguage::German},
        {"en-GB", SystemLanguage::English},
        {"TR", SystemLanguage::Turkish},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
    // Pins the number as well as the name, so an enumerator inserted ahead of English is noticed.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    // Walks the values from 0 to Hindi inclusive, which relies on there being no gaps between
    // them. Going to a name and back also shows that the names are distinct: if two languages
    // shared one, at least one of them would come back as the other.
    for (int value = 0; value <= static_cast<int>(SystemLanguage::Hindi); ++value) {
        const auto language = static_cast<SystemLanguage>(value);
        EXPECT_EQ(engine::LanguageNamed(engine::LanguageName(language)), language) << value;
    }
}

} // namespace
} // namespace clawline::game
