#pragma once
// Level reports as log lines only, for runs without the publisher's SDK.
#include "game/sdk/TarqCompanyAnalyticsAdapterBase.hpp"

namespace clawline::game {

class TarqTestAnalyticsAdapter final : public TarqCompanyAnalyticsAdapterBase {
public:
    // Logs "Send level start event.".
    void InformLevelStart(int levelNumber) override;
    // Logs "Send level end event wit True result" (or False).
    void InformLevelEnd(bool isSuccessful, int levelNumber) override;
};

} // namespace clawline::game
