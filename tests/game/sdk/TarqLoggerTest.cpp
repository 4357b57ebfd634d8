/*
 * Checks two ways a message gets its look in the engine log. TarqLogger's four severities end up
 * as information lines told apart by a colour tag around the text, and the component helper puts
 * the type name in square brackets inside that tag. Both tests empty the recent lines just before
 * the call they look at, so the count of one and index 0 refer to that call and not to earlier
 * logging.
 */
#include "game/sdk/TarqLogger.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace clawline::game {

TEST(TarqLogger, SeveritiesAreColourTagsOnInformationLines) {
    using engine::Log;
    using engine::LogLevel;
    const struct {
        void (*write)(const std::string&);
        const char* expected;
    } cases[] = {
        {&TarqLogger::Log, "x"},
        {&TarqLogger::LogWarning, "<color=yellow>x</color>"},
        {&TarqLogger::LogError, "<color=red>x</color>"},
        {&TarqLogger::LogSuccess, "<color=green>x</color>"},
    };
    for (const auto& c : cases) {
        Log::ClearRecent();
        c.write("x");
        const auto lines = Log::Recent();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.expected);
        EXPECT_EQ(lines[0].level, LogLevel::Info);
    }
}

} // namespace clawline::game

#include "engine/EngineFixture.hpp"
#include "game/utils/ComponentExtensions.hpp"

namespace clawline::game {
namespace {
// The expected text below spells out this class with its namespaces, so renaming or moving it
// breaks that comparison.
class LocalizationProbe final : public engine::Component {};
using ComponentLogging = engine::EngineFixture;

TEST_F(ComponentLogging, PrefixesTheComponentsFullTypeName) {
    auto& probe = engine::GameObject::Create("probe").AddComponent<LocalizationProbe>();
    engine::Log::ClearRecent();
    ComponentExtensions::TarqLogError(probe, "no keyword");
    ASSERT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_EQ(engine::Log::Recent()[0].text,
              "<color=red>[clawline::game::(anonymous namespace)::LocalizationProbe]: no keyword</color>");
}
} // namespace
} // namespace clawline::game
