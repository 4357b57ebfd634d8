/*
 * Follows particle effects out of their pools and back, then reads particle configurations without
 * a running game. An effect is taken from its pool, or made new when none is idle, played at a
 * place, and put back switched off once its duration has passed in game time. The pool tests watch
 * this through the number of idle copies and the number of children under the pool manager. Both
 * groups share the small authored set below, and the last two tests read the game's own file and
 * broken entries.
 */
#include "ServicesRun.hpp"

#include "game/runtime/NoDataException.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

using testing::ServicesRun;

// A puff that lasts half a second, a spark that lasts no time, and confetti authored twice.
constexpr const char* Effects = R"({"ParticleSpecifications": [
    {"ParticleId": "Puff", "ParticleTemplate": {"Name": "PuffParticle", "Emitter": {"duration": 0.5}}},
    {"ParticleId": "ClawHit", "ParticleTemplate": {"Name": "ClawHitParticle", "Emitter": {"duration": 0}}},
    {"ParticleId": "Confetti", "ParticleTemplate": {"Name": "FirstConfetti", "Emitter": {"duration": 1}}},
    {"ParticleId": "Confetti", "ParticleTemplate": {"Name": "SecondConfetti", "Emitter": {"duration": 2}}}]})";

class PoolManagerTest : public ::testing::Test {
protected:
    PoolManager& Pools() { return *PoolManager::Instance(); }
    // The id must have a pool, since ParticlePoolOf gives null for one without and the result is
    // used unchecked.
    std::size_t IdleCount(ParticleId id) { return Pools().ParticlePoolOf(id)->Pool.size(); }
    // Copies stay children of the manager while they play, so this counts idle and playing ones of
    // all effects together. Tests compare it with a count taken earlier.
    std::size_t CopiesMade() { return Pools().transform().ChildCount(); }

    // A member of the fixture, so each test boots its own services with Effects and starts from
    // untouched pools.
    ServicesRun run{engine::PreferenceStore::MemoryPath, Effects};
};

TEST_F(PoolManagerTest, EachEffectStartsWithTwoIdleCopiesUnderThePoolManager) {
    for (ParticleId id : {ParticleId::Puff, ParticleId::ClawHit, ParticleId::Confetti}) {
        ASSERT_NE(Pools().ParticlePoolOf(id), nullptr);
        ASSERT_EQ(IdleCount(id), 2u);
        for (const auto& idle : Pools().ParticlePoolOf(id)->Pool) {
            ASSERT_TRUE(idle);
            EXPECT_FALSE(idle->gameObject().ActiveSelf());
            EXPECT_EQ(idle->transform().Parent(), &Pools().transform());
            EXPECT_EQ(idle->ParticleId(), id);
        }
    }
    // AnimatedText is not among the authored effects. Looking up its pool gives null, whereas
    // taking a particle of it throws.
    EXPECT_EQ(Pools().ParticlePoolOf(ParticleId::AnimatedText), nullptr);
    EXPECT_EQ(Pools().ParticlePoolOf(ParticleId::Confetti)->Pool.front()->gameObject().Name(),
              "SecondConfetti")
        << "a later entry of the same id replaces the pool";
}

TEST_F(PoolManagerTest, ThreePuffsAtOnceGrowThePoolToThreeWhichThenServeWithoutMakingMore) {
    std::vector<engine::Ref<PoolableParticleBehaviour>> puffs;
    const std::size_t copiesBefore = CopiesMade();
    for (int i = 0; i < 3; ++i) {
        PoolableParticleBehaviour& puff = Pools().TakeParticleOfType(ParticleId::Puff);
        puff.EnableAndPlayAt({static_cast<float>(i), 0.5f, 0.f});
        puffs.emplace_back(puff);
    }
    // The two idle copies serve the first two puffs, so just the third has to be made.
    EXPECT_EQ(CopiesMade(), copiesBefore + 1) << "the third puff is a new copy";
    EXPECT_EQ(IdleCount(ParticleId::Puff), 0u);
    for (const auto& puff : puffs) {
        EXPECT_TRUE(puff->gameObject().ActiveSelf());
    }
    EXPECT_EQ(puffs[2]->transform().Position(), glm::vec3(2.f, 0.5f, 0.f));
    EXPECT_EQ(puffs[2]->gameObject().GetComponent<engine::ParticleEmitter>()->PlayCount(), 1);

    // The half second runs out between frame 29 and frame 31, so all three have gone back by now,
    // the extra copy included.
    run.Tick(31); // just past half a second
    EXPECT_EQ(IdleCount(ParticleId::Puff), 3u);
    for (const auto& puff : puffs) {
        EXPECT_FALSE(puff->gameObject().ActiveSelf());
    }
    for (int i = 0; i < 3; ++i) {
        Pools().TakeParticleOfType(ParticleId::Puff).EnableAndPlayAt({});
    }
    EXPECT_EQ(CopiesMade(), copiesBefore + 1) << "the grown pool serves three at once";
}

TEST_F(PoolManagerTest, AnEffectLivesItsDurationInGameTime) {
    PoolableParticleBehaviour& puff = Pools().TakeParticleOfType(ParticleId::Puff);
    puff.EnableAndPlayAt({});
    run.Tick(29);
    EXPECT_TRUE(puff.gameObject().ActiveSelf()) << "29 frames are under half a second";
    // The 120 paused frames are far more than the effect's life, so a timer on real time would
    // have ended it here.
    engine::Time::SetTimeScale(0.f);
    run.Tick(120);
    EXPECT_TRUE(puff.gameObject().ActiveSelf()) << "paused game time holds the effect";
    engine::Time::SetTimeScale(1.f);
    // The 29 frames before the pause and these 2 make 31, just past the half second. The time
    // before the pause is therefore kept and not started over.
    run.Tick(2);
    EXPECT_FALSE(puff.gameObject().ActiveSelf());
    EXPECT_EQ(IdleCount(ParticleId::Puff), 2u);
}

TEST_F(PoolManagerTest, AnEffectWithoutDurationGoesBackOnItsFirstFrame) {
    PoolableParticleBehaviour& spark = Pools().TakeParticleOfType(ParticleId::ClawHit);
    spark.EnableAndPlayAt({});
    // Even with a duration of 0 the spark is still out after the play call. It goes back during a
    // frame, so the caller can go on using the reference it was given until then.
    EXPECT_EQ(IdleCount(ParticleId::ClawHit), 1u);
    run.Tick();
    EXPECT_FALSE(spark.gameObject().ActiveSelf());
    EXPECT_EQ(IdleCount(ParticleId::ClawHit), 2u);
}

TEST_F(PoolManagerTest, AnIdWithoutAPoolFailsAndADestroyedEffectIsNotTakenBack) {
    EXPECT_THROW(Pools().TakeParticleOfType(ParticleId::AnimatedText), engine::KeyNotFoundException);

    PoolableParticleBehaviour& puff = Pools().TakeParticleOfType(ParticleId::Puff);
    // The Ref turns empty when its object is destroyed, while the plain reference puff must not be
    // used after that.
    engine::Ref<PoolableParticleBehaviour> gone = puff;
    engine::GameObject::Destroy(puff.gameObject());
    run.Tick();
    ASSERT_FALSE(gone);
    Pools().ReleaseParticleOfType(ParticleId::Puff, gone);
    // One of the two copies was taken and destroyed, which leaves 1. A count of 2 would mean that
    // a dead copy waits in the pool for the next taker.
    EXPECT_EQ(IdleCount(ParticleId::Puff), 1u);
}

TEST(ParticleConfiguration, LookupsTakeTheFirstEntryAndAMissNamesTheIdAndCollection) {
    const ParticleConfiguration configuration = ParticleConfiguration::Load(
        engine::AssetNode::FromJson(engine::Json::parse(Effects), "particles.json"));
    // Confetti is authored with 1 second and then 2. This lookup takes the first entry, while the
    // pool manager keeps the last, so the two disagree on a doubled id.
    EXPECT_FLOAT_EQ(configuration.GetSpecificationOfParticle(ParticleId::Confetti).Emitter.duration, 1.f);
    EXPECT_EQ(configuration.GetTemplateOf(ParticleId::Puff).path, "Particles/PuffParticle");
    try {
        configuration.GetSpecificationOfParticle(ParticleId::AnimatedText);
        FAIL() << "no error";
    } catch (const NoDataException& error) {
        EXPECT_STREQ(error.what(), "No entry found for AnimatedText in ParticleSpecifications");
    }
}

TEST(ParticleConfiguration, TheGameAuthorsEveryEffectWithAnEmitter) {
    const ParticleConfiguration configuration =
        ParticleConfiguration::Load(engine::AssetNode::ReadFile("ParticleConfiguration.json"));
    for (ParticleId id :
         {ParticleId::Confetti, ParticleId::AnimatedText, ParticleId::ClawHit, ParticleId::Puff}) {
        // The lookup throws for an id without an entry, so an effect missing from the file fails
        // the test here, before the values are compared.
        const ParticleSpecification& entry = configuration.GetSpecificationOfParticle(id);
        EXPECT_GT(entry.Emitter.duration, 0.f) << ParticleIdName(id);
        EXPECT_GT(entry.Emitter.emitCount, 0) << ParticleIdName(id);
    }
}

TEST(ParticleConfiguration, ABadEntryFailsNamingTheFileAndField) {
    // Each entry holds a single mistake, so the expected message can come from that alone: an
    // unknown id, a missing template, a colour part of 2, a misspelled field and a negative
    // duration. The misspelled field shows that unknown names are refused and not skipped.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ParticleSpecifications": [{"ParticleId": "Sparkle", "ParticleTemplate": {"Name": "S", "Emitter": {}}}]})",
         "particles.json: ParticleSpecifications[0].ParticleId: unknown particle id \"Sparkle\""},
        {R"({"ParticleSpecifications": [{"ParticleId": "Puff"}]})",
         "particles.json: ParticleSpecifications[0].ParticleTemplate: missing field"},
        {R"({"ParticleSpecifications": [{"ParticleId": "Puff", "ParticleTemplate": {"Name": "P", "Emitter":
            {"startColour": [1, 1, 2, 1]}}}]})",
         "particles.json: ParticleSpecifications[0].ParticleTemplate.Emitter.startColour[2]: must be between "
         "0 and 1"},
        {R"({"ParticleSpecifications": [{"ParticleId": "Puff", "ParticleTemplate": {"Name": "P", "Emitter":
            {"duraton": 1}}}]})",
         "particles.json: ParticleSpecifications[0].ParticleTemplate.Emitter.duraton: unknown field"},
        {R"({"ParticleSpecifications": [{"ParticleId": "Puff", "ParticleTemplate": {"Name": "P", "Emitter":
            {"duration": -1}}}]})",
         "particles.json: ParticleSpecifications[0].ParticleTemplate.Emitter.duration: -1 is out of range; "
         "expected 0 to 60"}};
    for (const auto& [json, message] : cases) {
        try {
            ParticleConfiguration::Load(
                engine::AssetNode::FromJson(engine::Json::parse(json), "particles.json"));
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << json;
        } catch (const engine::AssetException& error) {
            // Searching backwards from position 0 can match just at the start, so the error must
            // begin with the message and may go on after it.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace clawline::game
