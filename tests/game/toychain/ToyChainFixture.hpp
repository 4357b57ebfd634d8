#pragma once
// A headless engine with a straight belt along +z, the toy templates, and a driver that lets the chains
// follow after all frame updates, as the chain manager does.
#include "engine/EngineFixture.hpp"
#include "engine/resources/Resources.hpp"
#include "game/content/ToysContent.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaChainList.hpp"

#include <vector>

namespace clawline::game {

class ChainDriver final : public engine::Component {
public:
    const ZumaChainList* list = nullptr;
    // The chains it moves, in the order they were made; a chain that has gone is skipped.
    std::vector<ChainId> chains;

protected:
    void LateUpdate() override {
        for (ChainId id : chains) {
            if (ZumaChainBehaviour* chain = list->Find(id)) {
                chain->DoLateUpdate();
            }
        }
    }
};

class ToyChainFixture : public engine::EngineFixture {
protected:
    static constexpr float Frame = 1.f / 60.f;

    ToyChainFixture() {
        content::RegisterToysContent(engine.Resources());
        engine::GameObject& belt = engine::GameObject::Create("Belt");
        path = &belt.AddComponent<engine::SplinePath>();
        driver = &belt.AddComponent<ChainDriver>();
        driver->list = &chains;
        SetBeltLength(50.f);
    }

    // A straight belt from the origin along +z.
    void SetBeltLength(float length) {
        engine::SplinePoint start;
        start.position = {0.f, 0.f, 0.f};
        start.handleOut = {0.f, 0.f, length / 3.f};
        engine::SplinePoint end;
        end.position = {0.f, 0.f, length};
        end.handleOut = {0.f, 0.f, length + length / 3.f};
        path->SetPoints({start, end});
        path->Rebuild();
    }

    ToyBehaviour& MakeToy(ToyId id, double fraction, bool hidden = false,
                          ChainSpeedMode mode = ChainSpeedMode::Normal) {
        engine::GameObject& object =
            engine::Instantiate(engine::Resources::Load<engine::Template>(content::ToyTemplatePath));
        auto& toy = *object.GetComponent<ToyBehaviour>();
        toy.Initialize(id, content::ToyBodyTemplatePath(id), *path, fraction, mode, hidden);
        return toy;
    }

    // An empty chain at the end of the list, which the driver does not move.
    ZumaChainBehaviour& NewChain() { return chains.Insert({}, static_cast<int>(chains.InOrder().size())); }

    // A chain of toys, front-most first, one toy length apart behind `frontFraction`.
    ZumaChainBehaviour& MakeChain(const std::vector<ToyId>& kinds, double frontFraction,
                                  const std::vector<bool>& hidden = {}) {
        ZumaChainBehaviour& chain = NewChain();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const bool isHidden = i < hidden.size() && hidden[i];
            chain.AddBall(MakeToy(kinds[i], frontFraction - Spacing() * static_cast<double>(i), isHidden));
        }
        driver->chains.push_back(chain.Id());
        return chain;
    }

    // The claw's toys: made on the belt, then taken off it as the claw does.
    ToyList TakeIntoClaw(const std::vector<ToyId>& kinds) {
        engine::GameObject& claw = engine::GameObject::Create("Claw");
        claw.GetTransform().SetPosition({3.f, 1.f, 10.f});
        ToyList held;
        for (ToyId id : kinds) {
            ToyBehaviour& toy = MakeToy(id, 0.0);
            toy.transform().SetParent(&claw.GetTransform(), true);
            toy.GetCatchedByClawSequence(glm::vec3(0.f)).Complete();
            held.emplace_back(toy);
        }
        return held;
    }

    double Spacing() const { return 1.0 / path->Length(); }
    static int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / Frame)); }

    engine::SplinePath* path = nullptr;
    ChainDriver* driver = nullptr;
    ZumaChainList chains;
};

} // namespace clawline::game
