#include "game/sdk/TarqTestAnalyticsAdapter.hpp"

#include "game/sdk/TarqLogger.hpp"

namespace clawline::game {

void TarqTestAnalyticsAdapter::InformLevelStart(int) {
    TarqLogger::Log("Send level start event.");
}

void TarqTestAnalyticsAdapter::InformLevelEnd(bool isSuccessful, int) {
    // Kept word for word, "wit" included: log readers match this line.
    TarqLogger::Log(std::string("Send level end event wit ") + (isSuccessful ? "True" : "False") + " result");
}

} // namespace clawline::game
