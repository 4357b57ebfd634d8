/*
 * Checks the device that makes no sound but keeps a list of the calls made to it, and the mixer
 * that holds the master volume. The fixture owns the clock the device reads, so tests move time by
 * hand and never wait. Whether a player is playing then follows from clip length, pitch and
 * elapsed clock time.
 */
#include "engine/audio/RecordingAudioDevice.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {
namespace {

// A rate of 1000 gives one sample per millisecond, so 0.4 s is 400 samples. Only the length and
// the name matter to these tests.
std::shared_ptr<const AudioClip> Silence(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        AudioClip{name, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.f)});
}

class RecordingAudioDeviceTest : public ::testing::Test {
protected:
    void Advance(double seconds) { clock.realTime += seconds; }

    // Declared before the device, which holds a pointer to it, so the clock is destroyed after the
    // device.
    Clock clock;
    RecordingAudioDevice device{&clock};
};

TEST_F(RecordingAudioDeviceTest, RecordsEveryCallWithPlayerClipPitchLoopTimeAndMasterVolume) {
    auto first = device.CreatePlayer();
    auto second = device.CreatePlayer();
    second->SetClip(Silence("Daytime", 1.f));
    second->SetLoop(true);
    Advance(0.5);
    second->Play();
    device.Mixer().SetFloat("MasterVolumeLevel", -80.f);
    first->SetPitch(1.25f);
    Advance(0.25);
    first->PlayOneShot(Silence("ToyJumpToBoxSound", 0.1f));
    second->Stop();

    const auto& calls = device.Calls();
    // Setting a clip, loop, pitch or volume is not a call of its own; those values show up in the
    // next recorded play.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::Play);
    // Players are numbered from 0 in the order they were created, not the order they first play.
    EXPECT_EQ(calls[0].player, 1);
    EXPECT_EQ(calls[0].clip, "Daytime");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_DOUBLE_EQ(calls[0].time, 0.5);
    // The volume was lowered after this call, so each entry must keep the values of its own
    // moment.
    EXPECT_FLOAT_EQ(calls[0].masterVolumeDecibels, 0.f);
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::PlayOneShot);
    EXPECT_EQ(calls[1].player, 0);
    EXPECT_EQ(calls[1].clip, "ToyJumpToBoxSound");
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.25f);
    EXPECT_FALSE(calls[1].loop);
    EXPECT_DOUBLE_EQ(calls[1].time, 0.75);
    EXPECT_FLOAT_EQ(calls[1].masterVolumeDecibels, -80.f);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::Stop);
    EXPECT_EQ(calls[2].player, 1);
}

TEST_F(RecordingAudioDeviceTest, APlayerSoundsForItsClipLengthAtItsPitchOrUntilStopped) {
    auto player = device.CreatePlayer();
    EXPECT_FALSE(player->IsPlaying());
    player->SetClip(Silence("ClawHitSound", 0.4f));
    player->SetPitch(2.f);
    player->Play();
    // 0.19 s is just inside the 0.2 s the clip lasts at this pitch, and the next step to 0.21 s is
    // just past it.
    Advance(0.19);
    EXPECT_TRUE(player->IsPlaying());
    Advance(0.02);
    EXPECT_FALSE(player->IsPlaying()) << "0.4 s at double speed lasts 0.2 s";

    player->SetPitch(1.f);
    player->PlayOneShot(Silence("ComboSound", 0.5f));
    player->PlayOneShot(Silence("ButtonUpSound", 0.05f));
    // The short one-shot ended at 0.05 s, while the 0.5 s one still has 0.2 s to go.
    Advance(0.3);
    EXPECT_TRUE(player->IsPlaying()) << "a shorter one-shot does not cut a longer one";
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());

    player->SetLoop(true);
    // Plays the 0.4 s clip set at the start; one-shots do not replace it.
    player->Play();
    Advance(100.0);
    EXPECT_TRUE(player->IsPlaying()) << "a loop plays until stopped";
}

TEST_F(RecordingAudioDeviceTest, PlayersAreCountedWhileTheyExistAndMayOutliveTheDevice) {
    auto device2 = std::make_unique<RecordingAudioDevice>();
    auto kept = device2->CreatePlayer();
    {
        auto dropped = device2->CreatePlayer();
        EXPECT_EQ(device2->LivePlayerCount(), 2);
    }
    EXPECT_EQ(device2->LivePlayerCount(), 1);
    // The player outlives its device here, so the calls below must work without reaching into it.
    device2.reset();
    kept->Play();
    EXPECT_FALSE(kept->IsPlaying());
}

TEST(AudioMixer, ExposesOnlyTheMasterVolumeInClampedDecibels) {
    AudioMixer mixer;
    float value = 5.f;
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", -10.f));
    EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
    // A refused read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(value, 5.f);
    // Values are held between -80 and 20 dB, and setting one outside still succeeds.
    const std::pair<float, float> cases[] = {{-6.f, -6.f}, {-200.f, -80.f}, {40.f, 20.f}, {0.f, 0.f}};
    for (const auto& [set, read] : cases) {
        ASSERT_TRUE(mixer.SetFloat("MasterVolumeLevel", set));
        ASSERT_TRUE(mixer.GetFloat("MasterVolumeLevel", value));
        EXPECT_FLOAT_EQ(value, read) << set;
    }
}

TEST(AudioMixer, DecibelsBecomeGainsWithSilenceAtMinusEighty) {
    // The gain is 10^(dB/20), so -6.0206 dB is one half. At -80 the formula would give 0.0001, but
    // that level and anything below it count as full silence.
    const std::pair<float, float> cases[] = {
        {0.f, 1.f}, {-6.0206f, 0.5f}, {-20.f, 0.1f}, {-80.f, 0.f}, {-90.f, 0.f}};
    for (const auto& [decibels, gain] : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(decibels), gain, 1e-4f) << decibels;
    }
}

} // namespace
} // namespace clawline::engine
