#include "game/services/SoundConfiguration.hpp"

#include "engine/audio/AudioTestSignals.hpp"
#include "engine/audio/OpenAlAudioDevice.hpp"
#include "engine/audio/WaveFileReader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace clawline::game {
namespace {

// The level of a cue while it sounds, in dB of full scale: the RMS from its first to its last audible sample,
// so that a clip authored with a silent tail is not heard as quieter than it is.
double SoundingDecibels(const engine::AudioClip& clip) {
    const auto audible = [](float sample) { return std::abs(sample) > 0.01f; };
    const auto first = std::find_if(clip.samples.begin(), clip.samples.end(), audible);
    const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), audible).base();
    const double rate = clip.sampleRate;
    const double from = static_cast<double>(first - clip.samples.begin()) / rate;
    const double to = static_cast<double>(last - clip.samples.begin()) / rate;
    return 20.0 * std::log10(std::max(engine::testing::Loudness(clip, from, to), 1e-9));
}

TEST(Jingles, TheWinIsTheLoudestCueAndClearlyLouderThanTheLoss) {
    const SoundConfiguration clips =
        SoundConfiguration::Load(engine::AssetNode::ReadFile("SoundConfiguration.json"));
    const engine::AudioClip& win = *clips.LevelSuccessfulSound();
    const double winDecibels = SoundingDecibels(win);
    EXPECT_GE(winDecibels - SoundingDecibels(*clips.LevelFailedSound()), 3.0) << "a win must sound bigger";
    for (const auto& clip : clips.Clips()) {
        if (clip.get() != &win) {
            EXPECT_GT(winDecibels, SoundingDecibels(*clip)) << clip->name;
        }
    }
    // Loud, but with a decibel of headroom so that nothing clips when a coin lands on top of it.
    EXPECT_LE(engine::testing::Peak(win), std::pow(10.f, -1.f / 20.f));
}

// The loudest a level gets: the win jingle in the middle while coins land, a box drops, a match pops and a
// combo rings at the sides, over the day's ambience, all at once through OpenAL's mixer.
TEST(Jingles, TheBusiestMomentOfALevelStaysBelowMinusOneDecibelOnBothSpeakers) {
    const SoundConfiguration clips =
        SoundConfiguration::Load(engine::AssetNode::ReadFile("SoundConfiguration.json"));
    // The wave recordings of this process share one file: OpenAL keeps the first it is given.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("clawline-sound-" + std::to_string(::getpid()) + ".wav");
    engine::Clock clock;
    std::unique_ptr<engine::AudioDevice> device = engine::MakeOpenAlWaveAudio(file)(clock);
    ASSERT_TRUE(dynamic_cast<engine::OpenAlAudioDevice*>(device.get()))
        << "OpenAL's wave writer did not open";
    std::unique_ptr<engine::AudioPlayer> bed = device->CreatePlayer();
    bed->SetClip(clips.Daytime());
    bed->SetLoop(true);
    bed->Play();
    const std::pair<SoundConfiguration::Clip, float> cues[] = {
        {clips.LevelSuccessfulSound(), 0.f}, {clips.CoinCollectedSound(), 0.7f},
        {clips.CoinSpawnedSound(), -0.7f},   {clips.BoxDisposedSound(), 0.7f},
        {clips.MergeParticleSound(), -0.7f}, {clips.ComboSound(), 0.7f},
        {clips.ToyJumpToBoxSound(), -0.7f},  {clips.DaytimeChirp(), 0.7f}};
    std::vector<std::unique_ptr<engine::AudioPlayer>> players;
    for (const auto& [clip, pan] : cues) {
        players.push_back(device->CreatePlayer());
        players.back()->SetPan(pan);
        players.back()->PlayOneShot(clip);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (players.front()->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    players.clear();
    bed.reset();
    device.reset();
    const float limit = std::pow(10.f, -1.f / 20.f);
    for (int speaker : {0, 1}) {
        const engine::AudioClip recording = engine::testing::ReadWaveFile(file, speaker);
        ASSERT_GT(recording.Duration(), clips.LevelSuccessfulSound()->Duration());
        const float peak = engine::testing::Peak(recording);
        std::cout << "speaker " << speaker << ": peak " << 20.0 * std::log10(peak) << " dBFS\n";
        EXPECT_GT(peak, 0.1f) << "the cues sounded";
        EXPECT_LT(peak, limit) << "speaker " << speaker << " clips";
    }
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".alsoftrc");
}

// Not a check but the recording the README's figures come from: with CLAWLINE_RECORD_CUE naming a clip, plays
// it alone through OpenAL's wave writer into $CLAWLINE_RECORD_CUE.wav in the temporary folder, for sox to
// measure. OpenAL keeps its first file for the whole process, so one clip a run.
TEST(Jingles, RecordACueThroughTheWaveWriter) {
    const char* name = std::getenv("CLAWLINE_RECORD_CUE");
    if (!name) {
        GTEST_SKIP() << "set CLAWLINE_RECORD_CUE to a clip's name to record it";
    }
    const SoundConfiguration clips =
        SoundConfiguration::Load(engine::AssetNode::ReadFile("SoundConfiguration.json"));
    const auto clip = std::find_if(clips.Clips().begin(), clips.Clips().end(),
                                   [&](const auto& each) { return each->name == name; });
    ASSERT_NE(clip, clips.Clips().end()) << "no clip named " << name;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / (std::string(name) + ".wav");
    engine::Clock clock;
    std::unique_ptr<engine::AudioDevice> device = engine::MakeOpenAlWaveAudio(file)(clock);
    std::unique_ptr<engine::AudioPlayer> player = device->CreatePlayer();
    player->PlayOneShot(*clip);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (player->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    player.reset();
    device.reset();
    std::filesystem::remove(file.string() + ".alsoftrc");
    std::cout << "recorded " << file.string() << '\n';
}

} // namespace
} // namespace clawline::game
