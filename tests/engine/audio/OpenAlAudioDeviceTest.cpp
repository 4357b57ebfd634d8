/*
 * Plays synthesized clips through OpenAL's wave writer and measures the recorded file, so what is
 * checked is the sound that comes out and not the calls that went in. A test plays through a
 * player from the fixture's device, waits, closes the device to finish the file, then finds the
 * audible stretch and measures around its middle. Closing leaves the device null, so tests that
 * loop over cases open it again for each pass. Everything runs in real time, and waits poll a
 * condition instead of sleeping for a fixed time. The last tests cover the buffer cache and the
 * silent fallback.
 */
#include "engine/audio/OpenAlAudioDevice.hpp"

#include "engine/audio/AudioTestSignals.hpp"
#include "engine/audio/ClipSynthesis.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/audio/WaveFileReader.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace clawline::engine {
namespace {

using testing::CrossingRate;
using testing::Loudness;

// At -20 dB the tone still peaks at 0.8 * 0.1 * 0.6 = 0.048 on each speaker before the headroom;
// it has to stay above the 0.01 that SoundingPart counts as audible.
constexpr float TonePeak = 0.8f; // loud enough to show at -20 dB below the mix's headroom
constexpr float ToneFrequency = 440.f;
// Long enough that the tone played an octave up, 0.15 s, still holds the 0.1 s window measured
// around its middle.
constexpr float ToneSeconds = 0.3f;

// Each call makes a new clip object, even for equal arguments, so a test that wants one clip
// shared between players has to keep the pointer.
std::shared_ptr<const AudioClip> Tone(float seconds = ToneSeconds, std::string name = "tone") {
    Voice voice;
    voice.frequency = ToneFrequency;
    ClipRecipe recipe;
    recipe.duration = seconds;
    recipe.peak = TonePeak;
    recipe.voices = {voice};
    return std::make_shared<const AudioClip>(ClipSynthesis::Synthesize(recipe, std::move(name)));
}

// OpenAL Soft (1.19) lays a sound in the middle of two speakers at 0.6 of its level on each (-4.5 dB) and one
// at the side at some 1.5 dB more power in all; the recordings read the left speaker, below the mix's
// headroom.
const double MiddleOfTwoSpeakers = 0.6 * AudioMixer::DecibelsToGain(OpenAlAudioDevice::MixHeadroomDecibels);

// The stretch of a recording from its first to its last audible sample.
struct Sounding {
    // Both stay 0 when nothing in the recording is audible.
    double from = 0.0;
    double to = 0.0;
    double Seconds() const { return to - from; }
};

Sounding SoundingPart(const AudioClip& recording) {
    // Only the first and last such samples matter, so the tone's own passes through zero do not
    // split the stretch.
    const auto audible = [](float sample) { return std::abs(sample) > 0.01f; };
    const auto first = std::find_if(recording.samples.begin(), recording.samples.end(), audible);
    // Found from the back, so rend() - last is the index just after the last audible sample. With
    // 10 samples and the last audible one at index 6, it is 7.
    const auto last = std::find_if(recording.samples.rbegin(), recording.samples.rend(), audible);
    if (first == recording.samples.end()) {
        return {};
    }
    const double rate = recording.sampleRate;
    return {static_cast<double>(first - recording.samples.begin()) / rate,
            static_cast<double>(recording.samples.rend() - last) / rate};
}

// OpenAL mixes into a WAV file in real time; each test opens the writer, plays, closes it and reads the file.
class OpenAlWaveRecording : public ::testing::Test {
protected:
    // OpenAL keeps the file it was first given for the whole process.
    static std::filesystem::path WaveFile() {
        // The process id keeps test programs running at the same time from writing to one file.
        static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                                  ("clawline-sound-" + std::to_string(::getpid()) + ".wav");
        return file;
    }

    void SetUp() override { OpenDevice(); }
    void TearDown() override {
        // The writer is closed before its file is removed. Removing a file that is not there is no
        // error, so this also works when the device never opened.
        device.reset();
        std::filesystem::remove(WaveFile());
        std::filesystem::remove(WaveFile().string() + ".alsoftrc");
    }

    void OpenDevice() {
        // Leaves only the lines of this attempt in the log, so the last one can be quoted as the
        // reason below.
        Log::ClearRecent();
        std::unique_ptr<AudioDevice> made = MakeOpenAlWaveAudio(WaveFile())(clock);
        // The factory may hand back another kind of device when OpenAL does not open; only the
        // real one will do here.
        if (dynamic_cast<OpenAlAudioDevice*>(made.get())) {
            // The check above has settled the type, so the static cast holds, and release() hands
            // the ownership over.
            device.reset(static_cast<OpenAlAudioDevice*>(made.release()));
            return;
        }
        const auto lines = Log::Recent();
        // Ends this function only and leaves the device null. After a failure in SetUp the test
        // body does not run, but a test that reopens the device in its loop has to check the
        // pointer itself.
        FAIL() << "OpenAL could not open its wave writer: "
               << (lines.empty() ? "no reason logged" : lines.back().text);
    }

    // Polls until the condition holds, or a bound no loaded machine reaches; true when it holds.
    static bool WaitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asks once more, as the condition may have come true during the last sleep before the
        // deadline.
        return condition();
    }
    static void WaitWhilePlaying(const AudioPlayer& player) {
        ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); })) << "the sound never ended";
    }
    // The seconds the writer has put in the file so far: it writes as it mixes.
    static double RecordedSeconds() {
        try {
            // Reads the file while the writer still has it open; the reader limits the sample data
            // to the bytes that are there.
            return testing::ReadWaveFile(WaveFile()).Duration();
        } catch (const std::runtime_error&) {
            return 0.0; // the header is not written yet
        }
    }
    // Waits until the mixer has gone on for this much more sound, however slowly the machine runs it.
    static void WaitForRecording(double seconds) {
        // Counts from what is recorded now, so it waits for new sound however much the file
        // already holds.
        const double until = RecordedSeconds() + seconds;
        ASSERT_TRUE(WaitFor([&] { return RecordedSeconds() >= until; })) << "the writer stopped recording";
    }

    // Closes the writer, which finishes the file, and reads what it recorded.
    AudioClip Recording() {
        device.reset();
        return testing::ReadWaveFile(WaveFile());
    }

    Clock clock;
    // Declared after the clock it is made with, so it is destroyed first.
    std::unique_ptr<OpenAlAudioDevice> device;
};

struct PlaybackCase {
    const char* what;
    float pitch;
    float masterDecibels;
    float expectedLevel; // the recorded loudness against the clip's own
};

TEST_F(OpenAlWaveRecording, PlaysAClipAtThePlayersPitchAndTheMasterVolume) {
    const PlaybackCase cases[] = {
        {"as authored", 1.f, 0.f, 1.f},
        {"an octave up", 2.f, 0.f, 1.f},
        {"a fifth down", 2.f / 3.f, 0.f, 1.f},
        {"20 dB quieter", 1.f, -20.f, 0.1f},
    };
    const std::shared_ptr<const AudioClip> clip = Tone();
    // The 0.05 s at each end are left out to keep the envelope's rise and fall from lowering the
    // level. Scaled for the two speakers, it makes a clip played at full volume come out as 1.
    const double clipLevel = MiddleOfTwoSpeakers * Loudness(*clip, 0.05, ToneSeconds - 0.05);
    for (const PlaybackCase& playback : cases) {
        SCOPED_TRACE(playback.what);
        // The first pass uses the device from SetUp; Recording() has closed it by the next.
        if (!device) {
            OpenDevice();
        }
        ASSERT_TRUE(device);
        device->Mixer().SetFloat(AudioMixer::MasterVolumeParameter, playback.masterDecibels);
        std::unique_ptr<AudioPlayer> player = device->CreatePlayer();
        player->SetClip(clip);
        player->SetPitch(playback.pitch);
        player->Play();
        EXPECT_TRUE(player->IsPlaying());
        WaitWhilePlaying(*player);
        player.reset();

        const AudioClip recording = Recording();
        const Sounding sounding = SoundingPart(recording);
        // Pitch is a playback speed: 0.3 s becomes 0.15 s an octave up and 0.45 s a fifth down.
        EXPECT_NEAR(sounding.Seconds(), ToneSeconds / playback.pitch, 0.05);
        const double middle = (sounding.from + sounding.to) / 2.0;
        const double level = Loudness(recording, middle - 0.05, middle + 0.05);
        EXPECT_NEAR(level / clipLevel, playback.expectedLevel, 0.15 * playback.expectedLevel);
        // A 0.1 s window resolves 10 Hz, and 5% of the lowest pitch, 293 Hz, is still about 15 Hz.
        EXPECT_NEAR(CrossingRate(recording, middle - 0.05, middle + 0.05), ToneFrequency * playback.pitch,
                    0.05 * ToneFrequency * playback.pitch);
    }
}

TEST_F(OpenAlWaveRecording, APannedSoundIsHeardFromItsSideAtAnEvenLevel) {
    struct PanCase {
        float pan;
        double leftOverRight; // the left channel's loudness against the right's
    };
    // The middle must come first, as the totals below are compared with it. For the two sides the
    // ratio is a bound to pass, not a value to meet.
    const PanCase cases[] = {{0.f, 1.0}, {-0.8f, 3.0}, {0.8f, 1.0 / 3.0}};
    std::vector<double> totals;
    for (const PanCase& pan : cases) {
        SCOPED_TRACE(pan.pan);
        if (!device) {
            OpenDevice();
        }
        ASSERT_TRUE(device);
        std::unique_ptr<AudioPlayer> player = device->CreatePlayer();
        player->SetPan(pan.pan);
        player->PlayOneShot(Tone());
        WaitWhilePlaying(*player);
        player.reset();
        device.reset();

        // Both channels come from the same finished file, which is why the device is closed
        // directly here: Recording() would read the left one alone.
        const AudioClip left = testing::ReadWaveFile(WaveFile(), 0);
        const AudioClip right = testing::ReadWaveFile(WaveFile(), 1);
        // Located in the louder channel, since the far one may be too quiet to count as audible.
        const Sounding sounding = SoundingPart(pan.pan > 0.f ? right : left);
        const double middle = (sounding.from + sounding.to) / 2.0;
        const double l = Loudness(left, middle - 0.05, middle + 0.05);
        const double r = Loudness(right, middle - 0.05, middle + 0.05);
        if (pan.leftOverRight == 1.0) {
            EXPECT_NEAR(l / r, 1.0, 0.05) << "the middle is even";
        } else if (pan.leftOverRight > 1.0) {
            EXPECT_GT(l / r, pan.leftOverRight);
        } else {
            EXPECT_LT(l / r, pan.leftOverRight);
        }
        // Squares add up to the power of both speakers together, so 10 * log10 gives decibels; the
        // 2 dB allowed is a factor of about 1.58.
        totals.push_back(l * l + r * r);
    }
    for (double total : totals) {
        EXPECT_LE(10.0 * std::log10(total / totals[0]), 2.0)
            << "panning moves a sound, it barely makes it louder";
        EXPECT_GE(total / totals[0], 1.0) << "nor quieter";
    }
}

TEST_F(OpenAlWaveRecording, RecordsSilenceAtTheSilentMasterVolume) {
    device->Mixer().SetFloat(AudioMixer::MasterVolumeParameter, AudioMixer::SilentDecibels);
    std::unique_ptr<AudioPlayer> player = device->CreatePlayer();
    player->PlayOneShot(Tone());
    WaitWhilePlaying(*player);
    player.reset();

    const AudioClip recording = Recording();
    // The peak of an empty recording would also be 0, so this makes sure the writer ran for longer
    // than the tone.
    ASSERT_GT(recording.Duration(), ToneSeconds);
    EXPECT_EQ(testing::Peak(recording), 0.f);
}

// Each case starts its sounds itself; the test then only waits and measures.
struct OverlapCase {
    const char* what;
    std::function<void(AudioPlayer&, std::shared_ptr<const AudioClip>)> start;
    float expectedLevel; // against one clip alone
};

TEST_F(OpenAlWaveRecording, OneShotsSoundOverWhatThePlayerAlreadyPlays) {
    const OverlapCase cases[] = {
        {"one one-shot", [](AudioPlayer& player, auto clip) { player.PlayOneShot(clip); }, 1.f},
        {"two one-shots at once",
         [](AudioPlayer& player, auto clip) {
             player.PlayOneShot(clip);
             player.PlayOneShot(clip);
         },
         2.f},
        {"a one-shot over the player's clip",
         [](AudioPlayer& player, auto clip) {
             player.SetClip(clip);
             player.Play();
             player.PlayOneShot(clip);
         },
         2.f},
    };
    const std::shared_ptr<const AudioClip> clip = Tone();
    const double clipLevel = MiddleOfTwoSpeakers * Loudness(*clip, 0.05, ToneSeconds - 0.05);
    for (const OverlapCase& overlap : cases) {
        SCOPED_TRACE(overlap.what);
        if (!device) {
            OpenDevice();
        }
        ASSERT_TRUE(device);
        std::unique_ptr<AudioPlayer> player = device->CreatePlayer();
        overlap.start(*player, clip);
        // The player counts as playing until its one-shots have ended too, also when it has no
        // clip of its own.
        WaitWhilePlaying(*player);
        player.reset();

        const AudioClip recording = Recording();
        const Sounding sounding = SoundingPart(recording);
        const double middle = (sounding.from + sounding.to) / 2.0;
        // Two starts may fall either side of one mixing step, which puts the tones a little out of phase.
        EXPECT_NEAR(Loudness(recording, middle - 0.05, middle + 0.05) / clipLevel, overlap.expectedLevel,
                    0.3 * overlap.expectedLevel);
    }
}

TEST_F(OpenAlWaveRecording, ALoopingClipRepeatsUntilStopped) {
    constexpr float LoopSeconds = 0.05f;
    std::unique_ptr<AudioPlayer> player = device->CreatePlayer();
    player->SetClip(Tone(LoopSeconds));
    player->SetLoop(true);
    player->Play();
    // Eight rounds of the 0.05 s clip, measured in recorded sound and not by the wall clock.
    WaitForRecording(0.4);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // Records on after the stop, so that a loop that kept sounding would show up in the file.
    WaitForRecording(0.3);

    const AudioClip recording = Recording();
    const Sounding sounding = SoundingPart(recording);
    EXPECT_GT(sounding.Seconds(), 4 * LoopSeconds);
    EXPECT_LT(sounding.to, recording.Duration() - 0.1) << "the stopped loop went on sounding";
}

TEST_F(OpenAlWaveRecording, KeepsOneBufferPerLiveClip) {
    std::shared_ptr<const AudioClip> first = Tone(0.05f, "first");
    const std::shared_ptr<const AudioClip> second = Tone(0.05f, "second");
    std::unique_ptr<AudioPlayer> a = device->CreatePlayer();
    std::unique_ptr<AudioPlayer> b = device->CreatePlayer();
    // Three plays on two players share one buffer, because they all use the same clip object.
    a->PlayOneShot(first);
    b->PlayOneShot(first);
    a->PlayOneShot(first);
    EXPECT_EQ(device->CachedClipCount(), 1u);
    b->PlayOneShot(second);
    EXPECT_EQ(device->CachedClipCount(), 2u);

    // Every holder has to let go: one player is destroyed, the other stopped, and the test drops
    // its own pointer last. The second clip is still held here, so its buffer stays.
    a.reset();
    b->Stop();
    first.reset();
    EXPECT_EQ(device->CachedClipCount(), 1u) << "a clip nobody holds keeps its buffer";
}

TEST_F(OpenAlWaveRecording, AnOutputThatCannotOpenRunsSilentAndSaysWhyOnce) {
    // Open reports the failure by throwing, while OpenOrSilent below turns the same failure into a
    // silent device and one log line.
    EXPECT_THROW(OpenAlAudioDevice::Open("no such speaker"), AudioDeviceUnavailableException);

    Log::ClearRecent();
    std::unique_ptr<AudioDevice> silent = OpenAlAudioDevice::OpenOrSilent(clock, "no such speaker");
    ASSERT_NE(dynamic_cast<RecordingAudioDevice*>(silent.get()), nullptr);
    const auto lines = Log::Recent();
    // Has to stop the test when the count is wrong, as the checks below read the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("no audio device: running silent"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("no sound output named \"no such speaker\""), std::string::npos)
        << lines[0].text;
    EXPECT_EQ(lines[0].text.find("Memory"), std::string::npos) << "OpenAL's misleading reason is left out";

    std::unique_ptr<AudioPlayer> player = silent->CreatePlayer();
    player->PlayOneShot(Tone());
    // Playing on the silent device must not log the problem again.
    EXPECT_EQ(Log::Recent().size(), 1u);
}

} // namespace
} // namespace clawline::engine
