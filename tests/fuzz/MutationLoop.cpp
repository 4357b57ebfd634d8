// A stand-in for libFuzzer's driver where the compiler has none: the same command line (corpus folders or
// files, -runs=N, -max_total_time=S, -seed=N), but inputs are blind mutations of the seeds rather than
// coverage-guided ones. A seed gives the same inputs on every machine; a finding writes the input that caused
// it to ./crash-<seed>-<run> so it can be replayed by passing that file alone.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_set_death_callback(void (*callback)());
#endif

namespace {

namespace fs = std::filesystem;

std::string current;
std::string currentName;

void KeepCurrentInput() {
    if (currentName.empty()) {
        return;
    }
    std::ofstream(currentName, std::ios::binary) << current;
    std::fprintf(stderr, "the input is in %s\n", currentName.c_str());
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pieces of JSON that make a reader take another road than the seed's.
const char* const Tokens[] = {"{",     "}",          "[",
                              "]",     "\"",         ",",
                              ":",     "null",       "true",
                              "false", "-1",         "0",
                              "1e308", "-1e308",     "1e9",
                              "0.5",   "2147483648", "4294967296",
                              "\"\"",  "[[[[[[[[[[", "]]]]]]]]]]",
                              "{}",    "[]",         "\"\\u0000\"",
                              "\xff",  "\"Duck\"",   "\"Systems/LevelManager\""};

void Mutate(std::string& text, const std::vector<std::string>& seeds, std::mt19937_64& random) {
    const auto pick = [&random](std::size_t bound) {
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    // Keep the reader's name on the first line most of the time: the text after it is what is fuzzed.
    const std::size_t body = pick(8) == 0 ? 0 : std::min(text.find('\n') + 1, text.size());
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = body + pick(text.size() - body + 1);
        switch (pick(7)) {
        case 0:
            if (at < text.size()) {
                text[at] = static_cast<char>(text[at] ^ (1 << pick(8)));
            }
            break;
        case 1:
            text.insert(at, 1, static_cast<char>(pick(256)));
            break;
        case 2:
            text.erase(at, pick(16) + 1);
            break;
        case 3:
            text.insert(at, Tokens[pick(std::size(Tokens))]);
            break;
        case 4: { // repeat a stretch, which nests and lengthens
            const std::size_t length = std::min(pick(64) + 1, text.size() - std::min(at, text.size()));
            const std::string stretch = text.substr(std::min(at, text.size()), length);
            for (std::size_t k = 0, times = pick(8) + 1; k < times; ++k) {
                text.insert(std::min(at, text.size()), stretch);
            }
            break;
        }
        case 5: { // a first element nested deeper than any hand writes, in an array of the seed
            const std::size_t open = text.find('[', std::min(at, text.size()));
            if (open != std::string::npos) {
                const std::size_t depth = pick(100000) + 1;
                text.insert(open + 1, std::string(depth, '[') + std::string(depth, ']') + ",");
            }
            break;
        }
        default: { // splice in a piece of another seed
            const std::string& other = seeds[pick(seeds.size())];
            const std::size_t from = pick(other.size() + 1);
            text.insert(at, other.substr(from, pick(256) + 1));
            break;
        }
        }
    }
}

long Option(const std::string& argument, const char* name, long fallback) {
    const std::string prefix = std::string("-") + name + "=";
    return argument.rfind(prefix, 0) == 0 ? std::stol(argument.substr(prefix.size())) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    long runs = -1, seconds = 0, seed = 1;
    std::vector<std::string> seeds;
    std::vector<fs::path> single;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument[0] == '-') {
            runs = Option(argument, "runs", runs);
            seconds = Option(argument, "max_total_time", seconds);
            seed = Option(argument, "seed", seed);
        } else if (fs::is_directory(argument)) {
            for (const auto& entry : fs::recursive_directory_iterator(argument)) {
                if (entry.is_regular_file()) {
                    seeds.push_back(ReadWhole(entry.path()));
                }
            }
        } else {
            single.emplace_back(argument);
        }
    }
    std::set_terminate([] {
        KeepCurrentInput();
        std::abort();
    });
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(KeepCurrentInput);
#endif
    for (const fs::path& file : single) { // replaying a finding
        current = ReadWhole(file);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()), current.size());
    }
    if (!single.empty()) {
        std::printf("replayed %zu inputs\n", single.size());
        return 0;
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds: give the corpus folder\n");
        return 2;
    }
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    long run = 0;
    for (std::size_t i = 0; i < seeds.size(); ++i) { // each seed as it is: a seed that fails is a finding too
        current = seeds[i];
        currentName = "crash-seed-" + std::to_string(i);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()), current.size());
    }
    for (; runs < 0 || run < runs; ++run) {
        if (seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)) {
            break;
        }
        current = seeds[std::uniform_int_distribution<std::size_t>(0, seeds.size() - 1)(random)];
        Mutate(current, seeds, random);
        currentName = "crash-" + std::to_string(seed) + "-" + std::to_string(run);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()), current.size());
        if (runs < 0 && seconds <= 0 && run >= 100000) {
            break;
        }
    }
    std::printf("%ld mutated inputs from %zu seeds (seed %ld): no finding\n", run, seeds.size(), seed);
    return 0;
}
