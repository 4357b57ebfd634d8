#pragma once
// A headless engine with one empty scene loaded, ticked at the fixed 1/60 s of headless runs.
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

namespace clawline::engine {

class EngineFixture : public testing::Test {
protected:
    EngineFixture() {
        engine.Scenes().RegisterScene("Test", [](Scene&) {});
        engine.Scenes().LoadScene("Test");
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.f / 60.f);
        }
    }
    Engine engine;
};

} // namespace clawline::engine
