#pragma once
// The harness's bot. It plays with what a player sees - the toys riding the conveyor and the ones in the
// claw - and acts only through taps: it grabs a run that can make a match somewhere and drops it there,
// prefers drops that set off a chain reaction, and otherwise moves the front run to the back of the line so
// that the front stays as far from the grinder as it can. It plays at a person's pace and, like a person,
// now and then misses the best move for another that also makes a match; both are drawn from one generator
// that runs on from level to level, so a retry never replays the try before. Between levels it presses on
// through the result panels like a player (next after a win, retry after a loss) and claims each new
// feature.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace clawline::app {

class Touches;

// One chain as the bot sees it: the kind of every toy, front-most first; 0 for a toy it cannot see.
using SeenChain = std::vector<int>;

// What dropping a run somewhere comes to.
struct DropOutcome {
    int packed = 0;    // toys packed into boxes
    int reactions = 0; // matches set off by the first one
    // Orders outcomes: more reactions first, then more toys packed.
    bool BetterThan(const DropOutcome& other) const noexcept {
        return reactions != other.reactions ? reactions > other.reactions : packed > other.packed;
    }
};

// The outcome of inserting `count` toys of `kind` into the chain at `position` (0 is in front of the
// front-most toy), with the front part sliding back after each match as the chain does.
DropOutcome SimulateDrop(SeenChain chain, std::size_t position, int kind, int count);

class Autoplayer {
public:
    // Before each tap with the claw ready the bot thinks this long, drawn anew for every tap: a casual
    // player's look, choice and aim on a moving line, well above a bare reaction time.
    static constexpr double MinThinkingSeconds = 0.6;
    static constexpr double MaxThinkingSeconds = 1.6;
    // How often (in 100) it takes another matching move than the best one it could find.
    static constexpr int MissesTheBestMove = 25;

    // A bot whose pace and choices are drawn from `seed`.
    explicit Autoplayer(std::uint64_t seed);

    // Makes one move when the claw is ready and the level takes taps; call before every displayed frame.
    // It thinks in the game's time (the steps run since it last looked), whatever the frame rate.
    void Update(Touches& touches);

private:
    // Presses on through a result panel or a feature popup; true while one is open.
    bool PressOn(Touches& touches);
    void Grab(Touches& touches);
    void Drop(Touches& touches);
    int DrawThinkingSteps();
    int StepsSinceLastLook();
    // A number below `count` (which is above 0).
    std::size_t Draw(std::size_t count);
    // The first (the best) of `options`, which are not empty, as a rule; now and then another one.
    template <typename Option>
    const Option& Choose(const std::vector<Option>& options);

    int _cooldownSteps = -1;             // steps of the pause after a tap; below 0 when none
    const void* _pressedFrame = nullptr; // the panel or popup pressed on, and at which of its openings
    std::uint64_t _pressedOpening = 0;
    int _thinkingSteps = -1; // steps of thought before the next tap; below 0 when it is over
    std::optional<std::uint64_t> _lookedAtStep;
    std::mt19937_64 _random;
};

} // namespace clawline::app
