/*
 * Makes the widgets that screens are put together from. Place and Stretch create the rects,
 * AddShape and AddLabel put an image or a text on them, and the larger widgets combine these four.
 * Children are created from back to front, so the order of the calls decides what covers what.
 * Shapes let pointers through by default; in a button only the face catches them.
 */
#include "game/content/UiWidgets.hpp"

#include "game/screens/SafeAreaInset.hpp"
#include "game/ui/ButtonAddOn.hpp"
#include "game/ui/TarqUiScaleDownOnClickAnimation.hpp"

namespace clawline::game::content {
namespace {

constexpr float ShadowDrop = 12.f;

} // namespace

// Both anchors share one point, so the size delta is the size itself. With `at` at the parent's
// top, a position of {0, -100} and a height of 80, the rect spans 60 to 140 below the top edge.
engine::RectTransform& Place(std::string name, engine::RectTransform& parent, glm::vec2 at,
                             glm::vec2 position, glm::vec2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(std::move(name), &parent);
    rect.SetAnchors(at, at);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform& Stretch(std::string name, engine::RectTransform& parent, float inset) {
    engine::RectTransform& rect = engine::RectTransform::Create(std::move(name), &parent);
    rect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // The upper offsets are negative to move inwards: an inset of 26 makes a parent of 980 by 176
    // into 928 by 124.
    rect.SetOffsets({inset, inset}, {-inset, -inset});
    return rect;
}

engine::RectTransform& SafeArea(engine::RectTransform& screen) {
    engine::RectTransform& area = Stretch("SafeArea", screen);
    area.gameObject().AddComponent<SafeAreaInset>(screen);
    return area;
}

engine::Image& AddShape(engine::RectTransform& rect, glm::vec4 colour, float cornerRadius,
                        engine::ImageShape shape, bool blocksPointers) {
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    // Only a plain rectangle with a positive radius is changed to a rounded one; a circle stays a
    // circle whatever the radius.
    image.SetShape(cornerRadius > 0.f && shape == engine::ImageShape::Rectangle
                       ? engine::ImageShape::RoundedRectangle
                       : shape);
    image.SetCornerRadius(cornerRadius);
    image.SetRaycastTarget(blocksPointers);
    return image;
}

engine::Text& AddLabel(engine::RectTransform& rect, std::string text, float fontSize, glm::vec4 colour,
                       engine::TextAnchor alignment) {
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

engine::Text& Label(std::string name, engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                    glm::vec2 size, std::string text, float fontSize, glm::vec4 colour) {
    return AddLabel(Place(std::move(name), parent, at, position, size), std::move(text), fontSize, colour);
}

engine::Image& Icon(std::string name, engine::RectTransform& parent, std::string sprite, glm::vec2 at,
                    glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
    // A radius of 0 keeps the rectangle plain, so the sprite's corners are not rounded off.
    engine::Image& image = AddShape(Place(std::move(name), parent, at, position, size), colour, 0.f,
                                    engine::ImageShape::Rectangle);
    image.SetSprite(std::move(sprite));
    return image;
}

PressButton MakeButton(std::string name, engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                       glm::vec2 size, glm::vec4 colour, std::string text, float fontSize) {
    engine::RectTransform& rect = Place(std::move(name), parent, at, position, size);
    // Follows the shorter side, so wide and tall buttons look alike: 400 by 150 gives 48.
    const float radius = std::min(size.x, size.y) * 0.32f;
    engine::RectTransform& shadow = Stretch("Shadow", rect);
    // Equal offsets at both corners move the shadow down without resizing it.
    shadow.SetOffsets({0.f, -ShadowDrop}, {0.f, -ShadowDrop});
    AddShape(shadow, palette::Shadow, radius);
    engine::Image& face =
        AddShape(Stretch("Face", rect), colour, radius, engine::ImageShape::RoundedRectangle, true);
    engine::Text* label = nullptr;
    // Without text no label object is made, and callers must expect a null `label`.
    if (!text.empty()) {
        label = &AddLabel(Stretch("Label", rect, 8.f), std::move(text), fontSize, palette::White);
    }
    // The button and its feedback sit on the outer rect, which holds the shadow, face and label
    // together.
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    rect.gameObject().AddComponent<ButtonAddOn>();
    rect.gameObject().AddComponent<TarqUiScaleDownOnClickAnimation>();
    return PressButton{rect, button, face, label};
}

ProgressBar MakeProgressBar(std::string name, engine::RectTransform& parent, glm::vec2 at, glm::vec2 position,
                            glm::vec2 size, glm::vec4 trackColour, glm::vec4 fillColour) {
    engine::RectTransform& rect = Place(std::move(name), parent, at, position, size);
    const float radius = size.y * 0.5f;
    AddShape(rect, trackColour, radius);
    // The fill lies 8 inside the track, so its radius is 8 less and the curves stay parallel: a
    // bar 40 high has radii of 20 and 12. The height must be more than 16, or nothing is left to
    // fill.
    engine::Image& fill = AddShape(Stretch("Fill", rect, 8.f), fillColour, radius - 8.f);
    engine::Slider& slider = rect.gameObject().AddComponent<engine::Slider>();
    slider.SetFillImage(&fill);
    ProgressIndicator& indicator = rect.gameObject().AddComponent<ProgressIndicator>(&slider);
    return ProgressBar{rect, slider, indicator};
}

} // namespace clawline::game::content
