// One fuzz input is the name of a reader on its first line and the text that reader is given after it
// ("LevelConfiguration\n{...}"). Every reader of outside text must either read it or refuse it with its own
// error; anything else (a crash, a sanitizer report, another exception) is a finding.
#include "app/Script.hpp"
#include "engine/audio/ClipSynthesis.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/resources/JsonText.hpp"
#include "engine/resources/Resources.hpp"
#include "game/boxing/BoxingSystemConfiguration.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/features/FeaturesConfiguration.hpp"
#include "game/playerdata/PlayerDataConverter.hpp"
#include "game/playerdata/PlayerDataTemplate.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"
#include "game/services/KeywordDictionarySet.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"
#include "game/tutorial/TutorialConfiguration.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace clawline {
namespace {

using engine::AssetNode;

// The system templates the game's systems config may name; a fuzzed config may name any of them.
engine::ResourceStore& SystemTemplates() {
    // Built once on first use and then shared by all inputs, so a run does not pay for
    // registration each time.
    static engine::ResourceStore store = [] {
        engine::ResourceStore templates;
        for (const char* name : {"GameConfiguration", "SoundManager", "LevelManager", "ZumaSystemManager",
                                 "CameraManager", "TimeManager"}) {
            // Reading a config may look a template up but must not build one. The factory aborts,
            // so a reader that instantiates a system shows up as a crash.
            templates.RegisterTemplate(std::string("Systems/") + name,
                                       [](engine::Transform*) -> engine::GameObject& { std::abort(); });
        }
        return templates;
    }();
    return store;
}

// Wraps a type's static Load in the signature the table needs. The result is dropped, since what
// counts is whether the text is read or refused. Readers with another name or an extra argument,
// such as LoadConveyor, get their own lambda in the table.
template <typename T>
std::function<void(const AssetNode&)> Loads() {
    return [](const AssetNode& node) { (void)T::Load(node); };
}

// Maps the first line of an input to its reader. The transparent std::less<> lets find take the
// string_view directly, without building a std::string for each input. A renamed key silently
// disables corpus inputs that use the old name, because unknown names are ignored.
const std::map<std::string, std::function<void(const AssetNode&)>, std::less<>>& AssetReaders() {
    static const std::map<std::string, std::function<void(const AssetNode&)>, std::less<>> readers = {
        {"GameSystemsConfig",
         [](const AssetNode& node) { (void)game::GameSystemConfiguration::Load(node, SystemTemplates()); }},
        {"LevelConfiguration", Loads<game::LevelConfiguration>()},
        {"ZumaSystemConfiguration", Loads<game::ZumaSystemConfiguration>()},
        {"Conveyor", [](const AssetNode& node) { (void)game::ZumaSystemConfiguration::LoadConveyor(node); }},
        {"EnvironmentSystemConfiguration", Loads<game::EnvironmentSystemConfiguration>()},
        {"BoxingSystemConfiguration", Loads<game::BoxingSystemConfiguration>()},
        {"SoundRecipe", [](const AssetNode& node) { (void)engine::ClipSynthesis::ReadRecipe(node); }},
        {"ParticleConfiguration", Loads<game::ParticleConfiguration>()},
        {"FeaturesConfiguration", Loads<game::FeaturesConfiguration>()},
        {"TutorialConfiguration", Loads<game::TutorialConfiguration>()},
        {"ItemConfiguration", Loads<game::ItemConfiguration>()},
        {"KeywordDictionarySet", Loads<game::KeywordDictionarySet>()},
    };
    return readers;
}

// Text that is not JSON counts as refused and never reaches the reader. After that AssetException
// is the one accepted refusal; other exceptions leave this function and end the run as a finding.
void ReadAsset(const std::function<void(const AssetNode&)>& read, std::string_view text) {
    std::string error;
    std::optional<engine::Json> json = engine::ParseJsonText(text, error);
    if (!json) {
        return;
    }
    try {
        read(AssetNode::FromJson(std::move(*json), "fuzzed.json"));
    } catch (const engine::AssetException&) {
    }
}

// Constructing the script is the whole test: it is dropped at once and never run. A refusal has to
// be a ScriptError.
void ReadScript(std::string_view text) {
    std::string error;
    std::optional<engine::Json> json = engine::ParseJsonText(text, error);
    if (!json) {
        return;
    }
    try {
        app::Script script(std::move(*json));
    } catch (const app::ScriptError&) {
    }
}

// Passes the raw text on without parsing it first, so broken JSON also has to come back from
// Deserialize as a SaveFormatException.
void ReadSave(std::string_view text) {
    try {
        (void)game::PlayerDataConverter::Deserialize(text, "fuzzed PlayerData");
    } catch (const game::SaveFormatException&) {
    }
}

void ReadFreshRecord(std::string_view text) {
    try {
        // Parsing, building the template and making a record all stay inside the try, because the
        // refusal may come as either of the two error types caught below.
        game::PlayerDataTemplate fresh(game::ParseSaveJson(text, "fuzzed template"), "fuzzed template");
        (void)fresh.MakeRecord();
    } catch (const game::SaveFormatException&) {
    } catch (const engine::AssetException&) {
    }
}

} // namespace
} // namespace clawline

// Called by the driver once per input. For "Script\n{}" the line end is at 6, so the reader is
// "Script" and the text "{}". Both are views into the driver's buffer and are valid only during
// this call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    // Without a line end there is no reader to choose, so the input is skipped and not reported.
    if (lineEnd == std::string_view::npos) {
        return 0;
    }
    const std::string_view reader = input.substr(0, lineEnd);
    const std::string_view text = input.substr(lineEnd + 1);
    // These three names are handled before the table because their readers take text rather than
    // an AssetNode and have their own error types. A name found in neither place does nothing.
    if (reader == "PlayerData") {
        clawline::ReadSave(text);
    } else if (reader == "PlayerDataTemplate") {
        clawline::ReadFreshRecord(text);
    } else if (reader == "Script") {
        clawline::ReadScript(text);
    } else if (const auto found = clawline::AssetReaders().find(reader);
               found != clawline::AssetReaders().end()) {
        clawline::ReadAsset(found->second, text);
    }
    return 0;
}
