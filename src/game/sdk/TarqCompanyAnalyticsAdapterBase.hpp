#pragma once
// Reports level starts and ends to the publisher's analytics. Both reports of one level carry the same
// number: a win is saved before its end is reported, so the caller reads the number before saving it.
namespace clawline::game {

class TarqCompanyAnalyticsAdapterBase {
public:
    virtual ~TarqCompanyAnalyticsAdapterBase() = default;

    // The 1-based number of the level being played, replays after the campaign included.
    int CurrentCumulativeLevelNumber() const;

    // Reports that the level started.
    virtual void InformLevelStart() = 0;
    // Reports that the level with that number ended, won or lost.
    virtual void InformLevelEnd(bool isSuccessful, int levelNumber) = 0;
};

} // namespace clawline::game
