// The blinking of the objects a tutorial points out: one after the other, then all together, over and over,
// and white again once the blinking stops.
#include "engine/EngineFixture.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "game/tutorial/TutorialEmissiveUnit.hpp"

namespace clawline::game {
namespace {

class TutorialEmissiveUnitTest : public engine::EngineFixture {
protected:
    engine::MeshRenderer& Renderer(const char* name) {
        return engine::GameObject::Create(name).AddComponent<engine::MeshRenderer>(
            engine::Mesh{}, engine::Material(name, {0.2f, 0.2f, 0.8f, 1.f}));
    }
    // 'g' for green, 'w' for white, one letter per object.
    static std::string Lights(const std::vector<engine::MeshRenderer*>& renderers) {
        std::string lights;
        for (const engine::MeshRenderer* renderer : renderers) {
            const glm::vec4 colour = renderer->GetMaterial().BaseColor();
            lights += colour == TutorialEmissiveUnit::Lit     ? 'g'
                      : colour == TutorialEmissiveUnit::Unlit ? 'w'
                                                              : '?';
        }
        return lights;
    }
};

TEST_F(TutorialEmissiveUnitTest, ObjectsLightUpOneByOneThenBlinkTogetherAndEndWhite) {
    std::vector<engine::MeshRenderer*> renderers{&Renderer("A"), &Renderer("B"), &Renderer("C")};
    engine::GameObject& holder = engine::GameObject::Create("Blinker");
    holder.AddComponent<TutorialEmissiveUnit>(
        std::vector<engine::Ref<engine::MeshRenderer>>{renderers[0], renderers[1], renderers[2]});
    // One step of 0.2 s is twelve frames; the states in the middle of each step of two passes.
    const std::vector<std::string> expected{"gww", "ggw", "ggg", "www", "ggg", "www", "ggg", "www",
                                            "gww", "ggw", "ggg", "www", "ggg", "www", "ggg", "www"};
    std::vector<std::string> seen{Lights(renderers)};
    Tick(6);
    for (std::size_t step = 1; step < expected.size(); ++step) {
        Tick(12);
        seen.push_back(Lights(renderers));
    }
    EXPECT_EQ(seen, expected);

    engine::GameObject::Destroy(holder);
    Tick();
    EXPECT_EQ(Lights(renderers), "www") << "the blinking stops on white";
}

} // namespace
} // namespace clawline::game
