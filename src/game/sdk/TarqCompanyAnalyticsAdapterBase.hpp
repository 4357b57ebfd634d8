#pragma once
// Reports level starts and ends to the publisher's analytics. Both reports of one level carry the same
// number (the player data's CurrentCumulativeLevelNumber): a win is saved before its end is reported, so the
// caller reads the number before saving it.
namespace clawline::game {

class TarqCompanyAnalyticsAdapterBase {
public:
    virtual ~TarqCompanyAnalyticsAdapterBase() = default;

    // Reports that the level with that number started.
    virtual void InformLevelStart(int levelNumber) = 0;
    // Reports that the level with that number ended, won or lost.
    virtual void InformLevelEnd(bool isSuccessful, int levelNumber) = 0;
};

} // namespace clawline::game
