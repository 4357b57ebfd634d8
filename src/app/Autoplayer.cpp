#include "app/Autoplayer.hpp"

#include "app/Touches.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/host/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/input/GameSpecificInputManager.hpp"
#include "game/toychain/ClawBehaviour.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <algorithm>

namespace clawline::app {
namespace {

constexpr int MinimumRun = 3;
// The pause after a tap before the bot looks again, in simulation steps (0.05 s).
constexpr int StepsBetweenTaps = 3;
// A tap this far along a toy's forward hits its front side, so the claw drops in front of it.
constexpr float SideOffset = 0.3f;
// Below this, the line is far enough from the grinder that a move without a match is not worth it.
constexpr double FrontWorthMoving = 0.35;

struct Seen {
    std::vector<SeenChain> kinds;
    std::vector<std::vector<game::ToyBehaviour*>> toys; // null where the bot cannot tap
};

// For each screen point, whether the bot can see a toy there: on screen and not under the UI.
std::vector<bool> OnScreen(const std::vector<glm::vec2>& points) {
    std::vector<bool> shown(points.size(), false);
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return shown;
    }
    // A toy under a button is the button's: the UI takes that tap. One walk of the UI for every toy.
    std::vector<bool> covered(points.size(), false);
    if (engine::EventSystem* events = engine::EventSystem::Find()) {
        events->UiCovered(points, covered);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 viewport = camera->ScreenToViewportPoint(glm::vec3(points[i], 0.f));
        shown[i] = !covered[i] && viewport.x > 0.02f && viewport.x < 0.98f && viewport.y > 0.02f &&
                   viewport.y < 0.98f;
    }
    return shown;
}

Seen Look(const game::ZumaSystemManager& manager) {
    Seen seen;
    std::vector<game::ToyBehaviour*> looked; // every toy worth a look, chain by chain, and where it shows
    std::vector<glm::vec2> points;
    for (const auto& chain : manager.ToyChains()) {
        for (const auto& ref : chain->Toys()) {
            game::ToyBehaviour* toy = ref.Get();
            const bool candidate =
                toy && toy->OnConveyor() && !toy->IsHidden() && !toy->Matched() && !toy->IsBeingAdded();
            looked.push_back(candidate ? toy : nullptr);
            if (candidate) {
                points.push_back(*Touches::ToyOnScreen(*toy));
            }
        }
    }
    const std::vector<bool> shown = OnScreen(points);
    std::size_t at = 0;
    std::size_t point = 0;
    for (const auto& chain : manager.ToyChains()) {
        seen.kinds.emplace_back();
        seen.toys.emplace_back();
        for (std::size_t i = 0; i < chain->Toys().size(); ++i) {
            game::ToyBehaviour* toy = looked[at++];
            const bool visible = toy && shown[point++];
            seen.kinds.back().push_back(visible ? static_cast<int>(toy->Id()) : 0);
            // A toy the tutorial holds still counts for matches but cannot be tapped.
            seen.toys.back().push_back(visible && toy->CanBeGrabbedOrDroppedOn() ? toy : nullptr);
        }
    }
    return seen;
}

// The run of equal seen kinds through `index`: [first, last].
std::pair<std::size_t, std::size_t> RunThrough(const SeenChain& chain, std::size_t index) {
    std::size_t first = index;
    std::size_t last = index;
    while (first > 0 && chain[first - 1] == chain[index]) {
        --first;
    }
    while (last + 1 < chain.size() && chain[last + 1] == chain[index]) {
        ++last;
    }
    return {first, last};
}

struct DropPlan {
    std::size_t chain = 0;
    std::size_t toy = 0;  // the toy the claw drops beside
    bool inFront = false; // in front of it (true) or behind it
    DropOutcome outcome;
};

// Every place among the seen chains where `count` toys of `kind` make a match, the best first.
std::vector<DropPlan> MatchingDrops(const Seen& seen, int kind, int count) {
    std::vector<DropPlan> drops;
    for (std::size_t c = 0; c < seen.kinds.size(); ++c) {
        const SeenChain& chain = seen.kinds[c];
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (!seen.toys[c][i]) {
                continue;
            }
            for (const bool inFront : {true, false}) {
                const DropOutcome outcome = SimulateDrop(chain, inFront ? i : i + 1, kind, count);
                if (outcome.packed > 0) {
                    drops.push_back(DropPlan{c, i, inFront, outcome});
                }
            }
        }
    }
    std::stable_sort(drops.begin(), drops.end(),
                     [](const DropPlan& a, const DropPlan& b) { return a.outcome.BetterThan(b.outcome); });
    return drops;
}

void TapBeside(Touches& touches, const game::ToyBehaviour& toy, float along) {
    if (const auto point = Touches::ToyOnScreen(toy, along)) {
        touches.Tap(*point);
    }
}

} // namespace

DropOutcome SimulateDrop(SeenChain chain, std::size_t position, int kind, int count) {
    DropOutcome outcome;
    position = std::min(position, chain.size());
    chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(position), static_cast<std::size_t>(count),
                 kind);
    std::size_t at = position;
    int needed = std::max(MinimumRun, count + 1);
    for (bool first = true;; first = false) {
        if (at >= chain.size() || chain[at] == 0) {
            return outcome;
        }
        const auto [begin, end] = RunThrough(chain, at);
        const int length = static_cast<int>(end - begin + 1);
        if (length < needed) {
            return outcome;
        }
        outcome.packed += length;
        outcome.reactions += first ? 0 : 1;
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(begin),
                    chain.begin() + static_cast<std::ptrdiff_t>(end + 1));
        // The front part slides back: the toys meeting at the gap are tested again.
        if (begin == 0 || begin >= chain.size() || chain[begin - 1] != chain[begin]) {
            return outcome;
        }
        at = begin;
        needed = MinimumRun;
    }
}

Autoplayer::Autoplayer(std::uint64_t seed) : _random(seed) {
    _thinkingSteps = DrawThinkingSteps();
}

std::size_t Autoplayer::Draw(std::size_t count) {
    // The raw draw, not a distribution object, so that a seed plays the same on every standard library.
    return static_cast<std::size_t>(_random() % count);
}

int Autoplayer::DrawThinkingSteps() {
    // Drawn in whole steps of the simulation, which is how time passes in the game.
    const auto least = static_cast<std::size_t>(MinThinkingSeconds * engine::Engine::StepsPerSecond);
    const auto most = static_cast<std::size_t>(MaxThinkingSeconds * engine::Engine::StepsPerSecond);
    return static_cast<int>(least + Draw(most - least + 1));
}

// The best of `options` as a rule, now and then another one.
template <typename Option>
const Option& Autoplayer::Choose(const std::vector<Option>& options) {
    return Draw(100) < MissesTheBestMove ? options[Draw(options.size())] : options.front();
}

int Autoplayer::StepsSinceLastLook() {
    // The first look counts as one step, as every look does at 60 frames a second.
    const std::uint64_t now = engine::Engine::Current().GetClock().frameCount;
    const std::uint64_t elapsed = _lookedAtStep ? now - *_lookedAtStep : 1;
    _lookedAtStep = now;
    return static_cast<int>(elapsed);
}

void Autoplayer::Update(Touches& touches) {
    // A pause or a thought is over once more steps have passed than it lasts, so it ends in the same step at
    // any frame rate (a frame that runs no step changes nothing).
    const int elapsed = StepsSinceLastLook();
    if (_cooldownSteps >= 0 && (_cooldownSteps -= elapsed) >= 0) {
        return;
    }
    if (PressOn(touches)) {
        return;
    }
    const game::ZumaSystemManager* manager = game::ZumaSystemManager::Instance();
    const game::ClawBehaviour* claw = manager ? manager->Claw() : nullptr;
    const game::GameSpecificInputManager* input = game::GameSpecificInputManager::Instance();
    if (!claw || !claw->CanBeSent() || manager->ActionInPlace || !input || !input->IsInputEnabled()) {
        return;
    }
    if (_thinkingSteps >= 0 && (_thinkingSteps -= elapsed) >= 0) {
        return;
    }
    if (claw->HasBallAtHand()) {
        Drop(touches);
    } else {
        Grab(touches);
    }
    if (touches.Busy()) {
        _cooldownSteps = StepsBetweenTaps;
        _thinkingSteps = DrawThinkingSteps();
    }
}

bool Autoplayer::PressOn(Touches& touches) {
    const game::TarqUIManager* ui = game::TarqUIManager::Instance();
    if (!ui) {
        return false;
    }
    // A new feature's popup holds the game paused until it is claimed; a result panel waits for next
    // (after a win) or retry (after a loss). The bot presses each once per opening, as soon as it may.
    const game::TarqUIFrameBase* frame = nullptr;
    const char* button = nullptr;
    if (const game::TarqPopupBase* popup = ui->CurrentPopup();
        popup && popup->ContextKey() == "NewFeaturePopup") {
        frame = popup;
        button = "ClaimButton";
    } else if (const game::TarqPanelBase* panel = ui->CurrentPanel()) {
        const std::string key = panel->ContextKey();
        frame = panel;
        button = key == "VictoryPanel" ? "NextButton" : key == "LosePanel" ? "RetryButton" : nullptr;
    }
    if (!button) {
        return false;
    }
    const bool pressed = _pressedFrame == frame && _pressedOpening == frame->OpenCount();
    if (const engine::Button* target = Touches::ActiveButtonNamed(engine::Engine::Current(), button);
        target && !pressed) {
        touches.Tap(Touches::CentreOf(*target));
        _pressedFrame = frame;
        _pressedOpening = frame->OpenCount();
    }
    return true;
}

void Autoplayer::Grab(Touches& touches) {
    const Seen seen = Look(*game::ZumaSystemManager::Instance());
    struct GrabPlan {
        game::ToyBehaviour* toy;
        DropOutcome outcome;
    };
    std::vector<GrabPlan> grabs;
    for (std::size_t c = 0; c < seen.kinds.size(); ++c) {
        const SeenChain& chain = seen.kinds[c];
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (!seen.toys[c][i] || (i > 0 && chain[i - 1] == chain[i])) {
                continue; // one grab per run, from its front-most toy
            }
            const auto [first, last] = RunThrough(chain, i);
            // The grab splits the chain where the run was.
            Seen after = seen;
            SeenChain back(chain.begin() + static_cast<std::ptrdiff_t>(last + 1), chain.end());
            std::vector<game::ToyBehaviour*> backToys(
                seen.toys[c].begin() + static_cast<std::ptrdiff_t>(last + 1), seen.toys[c].end());
            after.kinds[c].resize(first);
            after.toys[c].resize(first);
            after.kinds.insert(after.kinds.begin() + static_cast<std::ptrdiff_t>(c), back);
            after.toys.insert(after.toys.begin() + static_cast<std::ptrdiff_t>(c), backToys);
            const auto drops = MatchingDrops(after, chain[i], static_cast<int>(last - first + 1));
            if (!drops.empty()) {
                grabs.push_back({seen.toys[c][i], drops.front().outcome});
            }
        }
    }
    if (!grabs.empty()) {
        std::stable_sort(grabs.begin(), grabs.end(), [](const GrabPlan& a, const GrabPlan& b) {
            return a.outcome.BetterThan(b.outcome);
        });
        TapBeside(touches, *Choose(grabs).toy, 0.f);
        return;
    }
    // No match anywhere: take the front-most run, nearest the grinder, to put it at the back of the line.
    for (std::size_t c = seen.toys.size(); c-- > 0;) {
        for (game::ToyBehaviour* toy : seen.toys[c]) {
            if (toy) {
                if (toy->PathPositionInPercentage() >= FrontWorthMoving) {
                    TapBeside(touches, *toy, 0.f);
                }
                return;
            }
        }
    }
}

void Autoplayer::Drop(Touches& touches) {
    const game::ZumaSystemManager& manager = *game::ZumaSystemManager::Instance();
    const game::ToyList& held = manager.Claw()->BallsAtHand();
    const game::ToyBehaviour* first = held.front().Get();
    if (!first) {
        return;
    }
    const Seen seen = Look(manager);
    if (const auto drops = MatchingDrops(seen, static_cast<int>(first->Id()), static_cast<int>(held.size()));
        !drops.empty()) {
        const DropPlan& plan = Choose(drops);
        TapBeside(touches, *seen.toys[plan.chain][plan.toy], plan.inFront ? SideOffset : -SideOffset);
        return;
    }
    // Behind the back-most toy of the line, where nothing ahead is pushed toward the grinder.
    for (std::size_t c = 0; c < seen.toys.size(); ++c) {
        for (auto toy = seen.toys[c].rbegin(); toy != seen.toys[c].rend(); ++toy) {
            if (*toy) {
                TapBeside(touches, **toy, -SideOffset);
                return;
            }
        }
    }
}

} // namespace clawline::app
