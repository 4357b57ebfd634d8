#pragma once
// A UI manager on a canvas with test frames, booted headless like the game's always-on UI.
#include "GameRun.hpp"

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "game/ui/TarqUIManager.hpp"
#include <functional>

#include <string>
#include <vector>

namespace clawline::game {

// Writes every hook and event of a frame into a shared journal.
template <typename Base>
class JournalFrame : public Base {
public:
    JournalFrame(std::string key, std::vector<std::string>& journal)
        : _key(std::move(key)), _journal(journal) {}
    std::string ContextKey() const override { return _key; }

protected:
    void DoBeforeOpening() override {
        Base::DoBeforeOpening();
        _journal.push_back(_key + ".DoBeforeOpening");
    }
    void DoAfterOpening() override {
        Base::DoAfterOpening();
        _journal.push_back(_key + ".DoAfterOpening");
    }
    void DoBeforeClosing() override {
        Base::DoBeforeClosing();
        _journal.push_back(_key + ".DoBeforeClosing");
    }
    void DoAfterClosing() override {
        Base::DoAfterClosing();
        _journal.push_back(_key + ".DoAfterClosing");
    }
    void ResetFrame() override { _journal.push_back(_key + ".ResetFrame"); }

private:
    std::string _key;
    std::vector<std::string>& _journal;
};

struct KeyParameters final : TarqFrameParameterBase {
    explicit KeyParameters(std::string key) : key(std::move(key)) {}
    std::string FrameKey() const override { return key; }
    std::string key;
};

// Boots a UI manager as the game does (an always-on system made from its template), with the frames that
// `frames` adds under the main canvas.
class UiFixture : public ::testing::Test, public GameRun {
protected:
    UiFixture() : GameRun(UiOnly()) { engine.GetInput().SetScreenSize({1080, 1920}); }

    template <typename Base>
    static JournalFrame<Base>& AddFrame(engine::RectTransform& canvas, const std::string& key,
                                        std::vector<std::string>& journal,
                                        AnimationTypes animation = AnimationTypes::FadeInOut) {
        engine::RectTransform& rect = engine::RectTransform::Create(key, &canvas);
        rect.gameObject().AddComponent<engine::CanvasGroup>();
        auto& frame = rect.gameObject().AddComponent<JournalFrame<Base>>(key, journal);
        frame.Animation().OpeningAnimationType = animation;
        frame.Animation().ClosingAnimationType = animation;
        return frame;
    }

    TarqUIManager& Boot(std::function<void(engine::RectTransform& canvas)> frames);

    std::vector<std::string> journal;
    engine::Button* blockerButton = nullptr;
    TarqUIManager* manager = nullptr;

private:
    // None of the game's content: the UI manager is the test's, its only system.
    static GameRunSetup UiOnly() {
        GameRunSetup setup;
        setup.content = [](engine::Engine&) {};
        setup.systems = R"({"_alwaysOnSystems": ["TestUI"],
                "_mainSceneSystems": [], "_gameSceneSystems": [], "_editorSystems": []})";
        setup.emptyScenes = {"MainMenu"};
        return setup;
    }
};

} // namespace clawline::game
