#pragma once
// The authored record a first run starts from (and a run whose saved record cannot be read), written in the
// saved form. Each use makes a fresh record from it.
#include "game/playerdata/PlayerData.hpp"
#include "game/playerdata/SaveJson.hpp"

#include <memory>
#include <string>

namespace clawline::game {

class PlayerDataTemplate {
public:
    // Checks the authored record: it must read, name the level to play and hold a Money entry (the money
    // counter reads it unchecked). Failures throw engine::AssetException naming `source`.
    PlayerDataTemplate(SaveJson record, std::string source);

    // A new record with the authored values.
    std::unique_ptr<PlayerData> MakeRecord() const;

    // Reads the template from a file below the asset folder ("PlayerDataTemplate.json").
    static PlayerDataTemplate ReadFile(const std::string& relativePath);

private:
    SaveJson _record;
    std::string _source;
};

} // namespace clawline::game
