#pragma once
// Reports level starts and ends to the publisher's analytics. Both reports of one level carry the same
// number: the end is reported before the win is counted.
namespace clawline::game {

class TarqCompanyAnalyticsAdapterBase {
public:
    virtual ~TarqCompanyAnalyticsAdapterBase() = default;

    // The 1-based number of the level being played, replays after the campaign included.
    int CurrentCumulativeLevelNumber() const;

    // Reports that the level started.
    virtual void InformLevelStart() = 0;
    // Reports that the level ended, won or lost.
    virtual void InformLevelEnd(bool isSuccessful) = 0;
};

} // namespace clawline::game
