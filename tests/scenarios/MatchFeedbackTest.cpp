// What a player sees when toys match: a flash and a burst in the toys' own colour where they matched, bigger
// with each match of a combo, and from the third match of a combo on a small shake of the camera that comes
// back to rest and that a device asking for reduced motion never gets.
#include "ChainPlayFixture.hpp"

#include "engine/render/Camera.hpp"
#include "game/content/ToyColours.hpp"
#include "game/services/CameraShake.hpp"
#include "game/services/MatchFeedback.hpp"
#include "game/services/PoolManager.hpp"

namespace clawline::game {
namespace {

using enum ToyId;
const std::vector<ToyId> Keepers{Strawberry, Strawberry, Radio, Strawberry}; // keeps the level from being won
constexpr std::size_t KeeperCount = 4;

class MatchFeedbackPlay : public ChainPlayFixture {
protected:
    void TearDown() override { MatchFeedback::SetReducedMotion(false); }

    // The effects of the id playing now.
    static std::vector<const engine::ParticleEmitter*> Playing(ParticleId id) {
        std::vector<PoolableParticleBehaviour*> all;
        PoolManager::Instance()->gameObject().GetComponentsInChildren(all, false);
        std::vector<const engine::ParticleEmitter*> playing;
        for (const PoolableParticleBehaviour* effect : all) {
            if (effect->ParticleId() == id && effect->Emitter() && effect->Emitter()->IsPlaying()) {
                playing.push_back(effect->Emitter());
            }
        }
        return playing;
    }
    static const engine::ParticleEmitter* PlayingIn(ParticleId id, glm::vec4 colour) {
        for (const engine::ParticleEmitter* emitter : Playing(id)) {
            if (glm::vec3(emitter->Settings().endColour) == glm::vec3(colour)) {
                return emitter;
            }
        }
        return nullptr;
    }
    static engine::Transform& Camera() { return engine::Camera::Main()->transform(); }
};

TEST_F(MatchFeedbackPlay, AMatchBurstsInTheToysColourWhereTheyMatchAndTheComboBurstsBigger) {
    // Piggies in the middle; once they go, three Rockets meet at the junction: a combo of two.
    const std::vector<ToyId> balls{Duck, Rocket, Rocket, Piggy, Piggy, Rocket, Octopus, Piggy};
    std::vector<ToyId> kept = Keepers;
    kept.insert(kept.end(), balls.begin(), balls.end());
    Play(kept, 0.5f);
    SpawnEverything();
    const glm::vec3 piggies = ToyAt(0, KeeperCount + 3).transform().Position();
    Move(ToyAt(0, KeeperCount + 7), ToyAt(0, KeeperCount + 4), false);
    TickUntil([&] { return Chain().ToyChains().size() == 2; }, 2.0);
    const engine::ParticleEmitter* first = PlayingIn(ParticleId::MatchBurst, content::toycolour::PiggyPink);
    ASSERT_NE(first, nullptr) << "a burst of pink where the piggies matched";
    EXPECT_LT(glm::distance(first->transform().Position(), piggies), 1.f);
    EXPECT_NE(PlayingIn(ParticleId::MatchFlash, content::toycolour::PiggyPink), nullptr);
    const int firstCount = first->Settings().emitCount;
    const float firstSize = first->Settings().startSize;

    FinishTheAction();
    TickSeconds(0.2);
    const engine::ParticleEmitter* combo = PlayingIn(ParticleId::MatchBurst, content::toycolour::RocketRed);
    ASSERT_NE(combo, nullptr) << "the rockets' match bursts red, not in the white of their hulls";
    EXPECT_GT(combo->Settings().emitCount, firstCount);
    EXPECT_GT(combo->Settings().startSize, firstSize);
    EXPECT_EQ(Chain().ComboCount(), 2);
    EXPECT_EQ(Camera().gameObject().GetComponent<CameraShake>(), nullptr) << "a combo of two does not shake";
}

TEST_F(MatchFeedbackPlay, FromTheThirdMatchOfAComboTheCameraShakesAndComesBackToRest) {
    struct Case {
        int combo;
        bool reducedMotion;
        bool shakes;
    };
    Play(Keepers, 0.5f);
    SpawnEverything();
    TickSeconds(1.0);
    for (const Case& c :
         {Case{2, false, false}, Case{3, false, true}, Case{6, false, true}, Case{4, true, false}}) {
        MatchFeedback::SetReducedMotion(c.reducedMotion);
        const glm::vec3 rest = Camera().Position();
        MatchFeedback::PlayAt({0.f, 1.f, 0.f}, glm::vec3(content::toycolour::DuckYellow), c.combo);
        float farthest = 0.f;
        for (int frame = 0; frame < 30; ++frame) {
            Tick(1);
            farthest = std::max(farthest, glm::distance(Camera().Position(), rest));
        }
        EXPECT_EQ(farthest > 0.f, c.shakes) << "combo " << c.combo;
        EXPECT_LE(farthest, MatchFeedback::StrongestShake + 1e-4f) << "combo " << c.combo;
        EXPECT_LT(glm::distance(Camera().Position(), rest), 1e-4f) << "combo " << c.combo << " ends at rest";
    }
}

} // namespace
} // namespace clawline::game
