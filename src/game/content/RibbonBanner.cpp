#include "game/content/RibbonBanner.hpp"

#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/Mask.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/UiWidgets.hpp"

namespace clawline::game::content {
namespace {

constexpr float TailLength = 0.5f; // of the band's height, beyond the band's end
constexpr float TailDrop = 0.28f;  // of the band's height: how far the tails hang below the band
constexpr float NotchDepth = 0.3f; // of the band's height: how deep the swallowtail cuts in
constexpr float HalfSqrt2 = 0.70710678f;

glm::vec4 Shade(glm::vec4 colour, float factor) {
    return {glm::vec3(colour) * factor, colour.a};
}

// A rect turned by `degrees` about its centre.
engine::RectTransform& Turned(engine::RectTransform& rect, float degrees) {
    rect.transform().SetLocalEulerAngles({0.f, 0.f, degrees});
    return rect;
}

// One tail: `side` is -1 for the left end, +1 for the right. The swallowtail is a hole turned 45 degrees at
// the tail's outer end; the tail face inside it turns back so that it stays level.
void AddTail(engine::RectTransform& ribbon, glm::vec2 band, float side, glm::vec4 colour) {
    const float tail = band.y * TailLength;
    const float drop = band.y * TailDrop;
    const float notch = band.y * NotchDepth;
    engine::RectTransform& hole =
        Turned(Place(side < 0.f ? "TailLeft" : "TailRight", ribbon, anchor::Center,
                     {side * (band.x * 0.5f + tail), -drop}, glm::vec2(notch * 2.f * HalfSqrt2)),
               45.f);
    hole.gameObject().AddComponent<engine::InverseMask>();
    // From the hole's centre to the face's centre, written in the hole's turned frame.
    const float reach = -side * (tail + drop) * 0.5f;
    engine::RectTransform& face = Turned(
        Place("Face", hole, anchor::Center, {reach * HalfSqrt2, -reach * HalfSqrt2}, {tail + drop, band.y}),
        -45.f);
    AddShape(face, Shade(colour, 0.78f), 6.f);

    // The fold: the corner of the tail that shows below the band's end, half of it in deep shadow.
    engine::RectTransform& fold =
        Place(side < 0.f ? "FoldLeft" : "FoldRight", ribbon, anchor::Center,
              {side * (band.x * 0.5f - drop * 0.5f), -(band.y + drop) * 0.5f}, glm::vec2(drop));
    fold.gameObject().AddComponent<engine::Mask>();
    engine::RectTransform& crease =
        Turned(Place("Crease", fold, anchor::Center, {-side * drop * 0.5f, drop * 0.5f},
                     glm::vec2(drop * 2.f * HalfSqrt2)),
               45.f);
    AddShape(crease, Shade(colour, 0.52f), 0.f, engine::ImageShape::Rectangle);
}

} // namespace

RibbonBanner MakeRibbonBanner(std::string name, engine::RectTransform& parent, glm::vec2 at,
                              glm::vec2 position, glm::vec2 bandSize, glm::vec4 colour, std::string text,
                              float fontSize) {
    engine::RectTransform& ribbon = Place(std::move(name), parent, at, position, bandSize);
    AddTail(ribbon, bandSize, -1.f, colour);
    AddTail(ribbon, bandSize, 1.f, colour);
    AddShape(Stretch("Band", ribbon), colour, 0.f, engine::ImageShape::Rectangle);
    engine::RectTransform& shine = Stretch("Shine", ribbon, 0.f);
    shine.SetOffsets({0.f, bandSize.y * 0.5f}, {0.f, 0.f});
    AddShape(shine, {1.f, 1.f, 1.f, 0.14f}, 0.f, engine::ImageShape::Rectangle);
    engine::RectTransform& edge = Stretch("Edge", ribbon, 0.f);
    edge.SetOffsets({0.f, 0.f}, {0.f, -bandSize.y * 0.88f});
    AddShape(edge, Shade(colour, 0.8f), 0.f, engine::ImageShape::Rectangle);
    engine::Text& label = AddLabel(Stretch("Label", ribbon, 6.f), std::move(text), fontSize, palette::White);
    return RibbonBanner{ribbon, label};
}

} // namespace clawline::game::content
