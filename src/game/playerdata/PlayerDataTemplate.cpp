/*
 * Loads the authored first-run record and proves it usable before anyone asks for it. ReadFile
 * parses the text, the constructor makes one trial record to check it, and MakeRecord later
 * converts the same stored JSON again for each caller. Changes to one made record therefore never
 * reach the next.
 */
#include "game/playerdata/PlayerDataTemplate.hpp"

#include "engine/core/Errors.hpp"
#include "engine/resources/AssetNode.hpp"
#include "game/playerdata/PlayerDataConverter.hpp"

#include <fstream>
#include <sstream>

namespace clawline::game {

PlayerDataTemplate::PlayerDataTemplate(SaveJson record, std::string source)
    : _record(std::move(record)), _source(std::move(source)) {
    std::unique_ptr<PlayerData> data;
    try {
        data = MakeRecord();
    } catch (const SaveFormatException& error) {
        throw engine::AssetException(error.what());
    }
    // Both a missing selection and an id whose value is null are refused.
    if (!data->SelectedLevelToPlay || !data->SelectedLevelToPlay->Value()) {
        throw engine::AssetException(_source + ": selectedLevelToPlay: the fresh record must name a level");
    }
    std::int32_t money = 0;
    // Only the presence of the entry matters; an amount of 0 passes.
    if (!data->Inventory.Currencies().TryGetAmount(ResourceType::Money, money)) {
        throw engine::AssetException(_source + ": inventory._currencies: the fresh record must hold Money");
    }
}

std::unique_ptr<PlayerData> PlayerDataTemplate::MakeRecord() const {
    return PlayerDataConverter::ReadJson(SaveNode(_record, _source));
}

PlayerDataTemplate PlayerDataTemplate::ReadFile(const std::string& relativePath) {
    const std::filesystem::path path = engine::AssetNode::AssetDirectory() / relativePath;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw engine::AssetException(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::string source = "assets/" + relativePath;
    // Only a parse failure needs translating here, an empty file included; the constructor already
    // turns its own reading faults into AssetException.
    try {
        return PlayerDataTemplate(ParseSaveJson(text.str(), source), source);
    } catch (const SaveFormatException& error) {
        throw engine::AssetException(error.what());
    }
}

} // namespace clawline::game
