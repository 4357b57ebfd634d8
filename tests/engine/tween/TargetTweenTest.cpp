// The shortcuts for UI and material types, through small stand-ins with the same members.
#include "TweenFixture.hpp"

namespace clawline::engine {
namespace {

using TargetTweens = TweenFixture;

// The start values differ on each axis, so a tween that writes the wrong axis or field shows up in
// the result.
class FakeRect : public Component {
public:
    glm::vec2 AnchoredPosition() const { return _position; }
    void SetAnchoredPosition(glm::vec2 position) { _position = position; }
    glm::vec2 SizeDelta() const { return _size; }
    void SetSizeDelta(glm::vec2 size) { _size = size; }

private:
    glm::vec2 _position{10.f, 20.f};
    glm::vec2 _size{100.f, 50.f};
};

class FakeGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

private:
    float _alpha = 1.f;
};

class FakeImage : public Component {
public:
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }

private:
    glm::vec4 _color{1.f, 1.f, 1.f, 1.f};
};

// A plain struct, not a component: the tweens hold on to its address, so it must outlive them.
struct FakeMaterial {
    glm::vec4 baseColor{1.f};
    glm::vec4 emissionColor{0.f};
    glm::vec4 BaseColor() const { return baseColor; }
    void SetBaseColor(glm::vec4 color) { baseColor = color; }
    glm::vec4 EmissionColor() const { return emissionColor; }
    void SetEmissionColor(glm::vec4 color) { emissionColor = color; }
};

// Checked at compile time, because the shortcuts choose how to read and write a target by the
// members it has. The image has a colour but no alpha of its own, so fading it goes through the
// colour.
static_assert(!HasColor<FakeRect> && !HasAlpha<FakeImage> && HasBaseColor<FakeMaterial>);

TEST_F(TargetTweens, UiShortcutsWriteOnlyWhatTheyName) {
    auto& object = GameObject::Create("panel");
    auto& rect = object.AddComponent<FakeRect>();
    auto& group = object.AddComponent<FakeGroup>();
    auto& image = object.AddComponent<FakeImage>();
    // The targets are passed as a reference, a pointer and a Ref in turn, so that each way of
    // naming one is covered.
    Tween::AnchorPosY(rect, 5.f, 0.5f);
    Tween::Size(&rect, glm::vec2(200.f, 80.f), 0.5f);
    Tween::Fade(Ref<FakeGroup>(group), 0.f, 0.5f);
    Tween::Fade(image, 0.25f, 0.5f); // alpha only
    Tick(5);
    // Changed while the tween runs. The -3 survives only if each write takes x from the rect as it
    // is now, not as it was at the start.
    rect.SetAnchoredPosition({-3.f, rect.AnchoredPosition().y}); // the other axis is left as it is
    Advance(1.f);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-3.f, 5.f));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(200.f, 80.f));
    EXPECT_EQ(group.Alpha(), 0.f);
    EXPECT_EQ(image.Color(), glm::vec4(1.f, 1.f, 1.f, 0.25f));

    Tween::Color(image, glm::vec4(0.f, .5f, 1.f, 1.f), 0.5f);
    Tween::AnchorPos(rect, glm::vec2(1.f, 2.f), 0.5f);
    // The delay lets this tween begin as the one on both axes ends, so they do not compete for x.
    // The first leaves (1, 2); the second then changes only x to 9.
    Tween::AnchorPosX(rect, 9.f, 0.5f).SetDelay(0.5f);
    Advance(1.f);
    EXPECT_EQ(image.Color(), glm::vec4(0.f, .5f, 1.f, 1.f));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(9.f, 2.f));
}

TEST_F(TargetTweens, MaterialColours) {
    FakeMaterial material;
    Tween::BaseColor(material, glm::vec4(1.f, 0.f, 0.f, 1.f), 0.5f);
    // Emission may go above 1, so the green of 2 must arrive unclamped.
    Tween::EmissionColor(&material, glm::vec4(0.f, 2.f, 0.f, 1.f), 0.5f);
    Advance(0.5f);
    EXPECT_EQ(material.baseColor, glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(material.emissionColor, glm::vec4(0.f, 2.f, 0.f, 1.f));
}

TEST_F(TargetTweens, ADestroyedComponentIsNeverTouched) {
    auto& object = GameObject::Create("panel");
    auto& image = object.AddComponent<FakeImage>();
    auto fade = Tween::Fade(image, 0.f, 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Tick(10);
    // Only the component is destroyed; its object lives on. The fade must notice this itself, and
    // it stops without calling OnComplete or OnKill.
    GameObject::Destroy(image);
    Advance(1.f); // AddressSanitizer reports any write into the freed image
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace clawline::engine
