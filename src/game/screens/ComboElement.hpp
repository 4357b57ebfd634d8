#pragma once
// The combo words of the in-game panel: each match that continues a combo shows "Amazing", "Perfect" or
// "Combo" in turn, in one of five bright colours, rising from the place of the match.
#include "engine/canvas/Text.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/runtime/SingletonComponent.hpp"

#include <glm/glm.hpp>

#include <array>
#include <string_view>

namespace clawline::game {

class ComboElement final : public SingletonComponent<ComboElement> {
public:
    static constexpr std::array<std::string_view, 3> TextChoices{"Amazing", "Perfect", "Combo"};
    static constexpr std::array<glm::vec4, 5> ColorChoices{
        glm::vec4(245.f / 255.f, 38.f / 255.f, 1.f / 255.f, 1.f),
        glm::vec4(0.f, 119.f / 255.f, 182.f / 255.f, 1.f),
        glm::vec4(1.f, 109.f / 255.f, 0.f, 1.f),
        glm::vec4(148.f / 255.f, 33.f / 255.f, 146.f / 255.f, 1.f),
        glm::vec4(20.f / 255.f, 204.f / 255.f, 96.f / 255.f, 1.f),
    };

    // The element's two labels, authored and left as they are.
    struct Authored {
        engine::Text* consecutiveBlastsText = nullptr;
        engine::Text* comboText = nullptr;
    };

    // An element without labels, or one with its authored labels.
    ComboElement() = default;
    explicit ComboElement(const Authored& authored)
        : _consecutiveBlastsText(authored.consecutiveBlastsText), _comboText(authored.comboText) {}

    // Called by the in-game panel when it is set up; nothing to prepare.
    void Initialize() {}
    // Starts hearing the chain manager's combos (the panel is about to open).
    void DoBeforeFrameOpening();
    // Stops hearing them (the panel is about to close).
    void DoBeforeFrameClosing();
    // Shows the next word at the place of the match; the count and the flag are not shown.
    void UpdateValue(glm::vec3 worldPos, int newValue, bool isCombo);

    // The next word's place in the turn; it only grows.
    int IndexOnTextChoices() const noexcept { return _indexOnTextChoices; }
    // The two authored labels.
    engine::Text* ConsecutiveBlastsText() const noexcept { return _consecutiveBlastsText.Get(); }
    engine::Text* ComboText() const noexcept { return _comboText.Get(); }

private:
    int _indexOnTextChoices = 0;
    engine::Ref<engine::Text> _consecutiveBlastsText;
    engine::Ref<engine::Text> _comboText;
    engine::Subscription _onComboUpdated;
};

} // namespace clawline::game
