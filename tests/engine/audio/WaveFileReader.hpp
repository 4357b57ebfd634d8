#pragma once
// Reads what OpenAL's wave writer recorded back into a clip, so that the audio measurements apply to it.
#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace clawline::engine::testing {

namespace detail {
inline std::uint32_t ReadU32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}
inline std::uint16_t ReadU16(const std::vector<char>& bytes, std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}
} // namespace detail

// One channel (the first: the left) of a 16-bit PCM WAV file as float samples; throws when the file is not
// one. A data chunk whose size was never written (a recording cut off) runs to the end of the file.
inline AudioClip ReadWaveFile(const std::filesystem::path& path, int channel = 0) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE") {
        throw std::runtime_error(path.string() + " is not a WAV file (" + std::to_string(bytes.size()) +
                                 " bytes)");
    }
    AudioClip clip{path.filename().string(), 0, {}};
    int channels = 0;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::size_t size = std::min<std::size_t>(detail::ReadU32(bytes, at + 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            channels = detail::ReadU16(bytes, at + 10);
            clip.sampleRate = static_cast<int>(detail::ReadU32(bytes, at + 12));
            bits = detail::ReadU16(bytes, at + 22);
        } else if (id == "data") {
            if (bits != 16 || channels < 1 || channel >= channels) {
                throw std::runtime_error(path.string() + " holds " + std::to_string(bits) +
                                         "-bit samples in " + std::to_string(channels) +
                                         " channels, not 16-bit PCM");
            }
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
            for (std::size_t frame = 0; frame + frameBytes <= size; frame += frameBytes) {
                const auto sample = static_cast<std::int16_t>(
                    detail::ReadU16(bytes, at + 8 + frame + 2 * static_cast<std::size_t>(channel)));
                clip.samples.push_back(static_cast<float>(sample) / 32768.f);
            }
            return clip;
        }
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error(path.string() + " has no sample data");
}

} // namespace clawline::engine::testing
