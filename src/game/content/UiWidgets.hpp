#pragma once
// The building blocks the screens are authored from: placed rects, shapes, labels, icons, press buttons with
// their feedback, progress bars and frames. One look for every screen: bright colours, big rounded shapes.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/Slider.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ui/ProgressIndicator.hpp"

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace clawline::game::content {

// The screens' colours.
namespace palette {
inline constexpr glm::vec4 White{1.f, 1.f, 1.f, 1.f};
inline constexpr glm::vec4 Ink{0.16f, 0.19f, 0.33f, 1.f};     // dark text on light shapes
inline constexpr glm::vec4 Card{1.f, 0.98f, 0.94f, 1.f};      // panels' cards
inline constexpr glm::vec4 Sky{0.38f, 0.74f, 0.98f, 1.f};     // backgrounds
inline constexpr glm::vec4 DeepSky{0.19f, 0.45f, 0.86f, 1.f}; // banners, loading screens
inline constexpr glm::vec4 Green{0.30f, 0.80f, 0.36f, 1.f};   // go on: play, next
inline constexpr glm::vec4 Orange{1.f, 0.58f, 0.16f, 1.f};    // try again
inline constexpr glm::vec4 Red{0.93f, 0.30f, 0.32f, 1.f};     // lost
inline constexpr glm::vec4 Gold{1.f, 0.80f, 0.18f, 1.f};      // money, stars
inline constexpr glm::vec4 Violet{0.56f, 0.36f, 0.90f, 1.f};  // bonus
inline constexpr glm::vec4 Shadow{0.f, 0.f, 0.f, 0.22f};      // drop shadows under buttons
inline constexpr glm::vec4 Dim{0.05f, 0.07f, 0.16f, 0.55f};   // screen behind a result card
} // namespace palette

// Anchors of a child rect in its parent.
namespace anchor {
inline constexpr glm::vec2 Center{0.5f, 0.5f};
inline constexpr glm::vec2 Top{0.5f, 1.f};
inline constexpr glm::vec2 Bottom{0.5f, 0.f};
inline constexpr glm::vec2 TopLeft{0.f, 1.f};
inline constexpr glm::vec2 TopRight{1.f, 1.f};
} // namespace anchor

// A child of `size` whose centre sits `position` away from the `at` point of its parent.
engine::RectTransform& Place(std::string name, engine::RectTransform& parent, glm::vec2 at,
                             glm::vec2 position, glm::vec2 size);
// A child covering its whole parent, less `inset` on every side.
engine::RectTransform& Stretch(std::string name, engine::RectTransform& parent, float inset = 0.f);
// A child covering the whole screen `screen` covers but a tall phone's notch, corners and home bar.
engine::RectTransform& SafeArea(engine::RectTransform& screen);

// Gives the rect a coloured shape (a rounded rectangle unless told otherwise). Decorations let pointers
// through; only `blocksPointers` shapes stop them.
engine::Image& AddShape(engine::RectTransform& rect, glm::vec4 colour, float cornerRadius = 0.f,
                        engine::ImageShape shape = engine::ImageShape::RoundedRectangle,
                        bool blocksPointers = false);
// Gives the rect a label; labels never stop pointers.
engine::Text& AddLabel(engine::RectTransform& rect, std::string text, float fontSize, glm::vec4 colour,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A placed label.
engine::Text& Label(std::string name, engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                    glm::vec2 size, std::string text, float fontSize, glm::vec4 colour = palette::White);
// A placed sprite ("coin", "star", "lock", "play", "gear", "check", "cross") in a colour.
engine::Image& Icon(std::string name, engine::RectTransform& parent, std::string sprite, glm::vec2 at,
                    glm::vec2 position, glm::vec2 size, glm::vec4 colour = palette::White);

// A big rounded button with a drop shadow, the press feedback (sounds, pulse) and the 95 % press scale.
struct PressButton {
    engine::RectTransform& rect;
    engine::Button& button;
    engine::Image& face;
    engine::Text* label; // null when the button has no text
};
PressButton MakeButton(std::string name, engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                       glm::vec2 size, glm::vec4 colour, std::string text = {}, float fontSize = 64.f);

// A rounded bar that fills from the left as its slider's value goes from 0 to 1.
struct ProgressBar {
    engine::RectTransform& rect;
    engine::Slider& slider;
    ProgressIndicator& indicator;
};
ProgressBar MakeProgressBar(std::string name, engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                            glm::vec2 size, glm::vec4 trackColour, glm::vec4 fillColour);

// A full-layer frame: a rect over the whole layer with its fade group and the frame component.
template <typename Frame, typename... Args>
Frame& AddFrame(engine::RectTransform& layer, std::string name, Args&&... args) {
    engine::RectTransform& rect = Stretch(std::move(name), layer);
    rect.gameObject().AddComponent<engine::CanvasGroup>();
    return rect.gameObject().AddComponent<Frame>(std::forward<Args>(args)...);
}

} // namespace clawline::game::content
