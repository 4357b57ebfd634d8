/*
 * Builds the feature popup's pictures from outlined rectangles, circles and small pivot groups.
 * Drawings() is the one table that pairs a sprite name with a draw function: FeatureSpriteNames
 * reads only the names, while DrawFeaturePictures runs each entry on a fresh root and hands that
 * root to the picture. Draw functions place their shapes in fixed units from the picture's centre,
 * with y pointing up. Later shapes cover earlier ones, so the calls in a function run from back to
 * front. Parts that must turn, clip or be cut together are drawn into a shared parent through
 * `into`.
 */
#include "game/content/FeatureArt.hpp"

#include "engine/canvas/InverseMask.hpp"
#include "engine/canvas/Mask.hpp"
#include "game/content/ToyColours.hpp"
#include "game/content/UiWidgets.hpp"

#include <array>
#include <functional>

namespace clawline::game::content {
namespace {

using engine::ImageShape;
using engine::RectTransform;

// The ink's width on each side of a shape. An outlined shape grows by twice this along both axes,
// so the 156 by 310 hull stands on a 174 by 328 ink ellipse. The width does not follow the shape's
// size, so small and large parts carry the same line.
constexpr float Outline = 9.f;

// The toys' own colours, as their bodies on the belt wear them, and the cardboard box's.
namespace paint {
using namespace toycolour;
constexpr glm::vec4 Ink = palette::Ink;
constexpr glm::vec4 Cardboard{0.8f, 0.6f, 0.38f, 1.f};
constexpr glm::vec4 CardboardDark{0.68f, 0.48f, 0.28f, 1.f};
constexpr glm::vec4 Tape{0.93f, 0.84f, 0.62f, 1.f};
constexpr glm::vec4 Mark{0.45f, 0.3f, 0.16f, 1.f};
// Partly transparent, so a highlight takes on the colour it lies over and one value serves toys of
// different colours.
constexpr glm::vec4 Shine{1.f, 1.f, 1.f, 0.55f};
} // namespace paint

// Draws into one picture: shapes placed by their centre from the picture's centre, each optionally with an
// ink outline behind it, as the toys on the belt wear one.
class Sketch {
public:
    // The root is kept by reference, so it has to outlive the sketch.
    explicit Sketch(RectTransform& root) : _root(root) {}

    RectTransform& Root() const noexcept { return _root; }

    // A rounded (or plain) rectangle turned by `degrees`.
    RectTransform& Box(const char* name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour, float radius,
                       float degrees = 0.f, bool outlined = true, RectTransform* into = nullptr) {
        // With `into`, the centre is measured from that rect's centre and the shape moves, turns
        // and scales with it.
        RectTransform& parent = into ? *into : _root;
        if (outlined) {
            // The ink is a sibling made before the fill, so the fill covers all but its rim. As it
            // is not a child, a mask later put on the fill does not clip it, which is how the
            // rocket's hull keeps its border.
            RectTransform& ink = Place(std::string(name) + "Outline", parent, anchor::Center, centre,
                                       size + glm::vec2(2.f * Outline));
            Turn(ink, degrees);
            // The radius grows with the size to keep the rim even around the corners: the 84 by 40
            // nozzle with radius 12 gets 102 by 58 ink with radius 21.
            AddShape(ink, paint::Ink, radius + Outline);
        }
        RectTransform& fill = Place(name, parent, anchor::Center, centre, size);
        Turn(fill, degrees);
        AddShape(fill, colour, radius);
        // The fill is returned, not the ink, so a caller can draw details into it, as the octopus
        // does with its suckers.
        return fill;
    }
    // An ellipse turned by `degrees`: a circle squashed along its height.
    RectTransform& Oval(const char* name, glm::vec2 centre, glm::vec2 size, glm::vec4 colour,
                        bool outlined = true, float degrees = 0.f, RectTransform* into = nullptr) {
        RectTransform& parent = into ? *into : _root;
        if (outlined) {
            // The ink gets its own height-to-width ratio by adding to both axes. Enlarging the
            // fill's ellipse by a factor would make the rim thicker along the longer axis.
            Ellipse(std::string(name) + "Outline", parent, centre, size + glm::vec2(2.f * Outline),
                    paint::Ink, degrees);
        }
        return Ellipse(name, parent, centre, size, colour, degrees);
    }
    // A round dot without an outline.
    RectTransform& Dot(const char* name, glm::vec2 centre, float diameter, glm::vec4 colour,
                       RectTransform* into = nullptr) {
        return Oval(name, centre, glm::vec2(diameter), colour, false, 0.f, into);
    }
    // An empty group that later shapes can be drawn into (turned, clipped or cut).
    RectTransform& Group(const char* name, glm::vec2 centre, glm::vec2 size, float degrees = 0.f,
                         RectTransform* into = nullptr) {
        // Children are placed from the group's centre and the turn is about that centre, so a 10
        // by 10 group serves as a pure pivot whose size does not matter.
        RectTransform& group = Place(name, into ? *into : _root, anchor::Center, centre, size);
        Turn(group, degrees);
        return group;
    }

private:
    static void Turn(RectTransform& rect, float degrees) {
        if (degrees != 0.f) {
            rect.transform().SetLocalEulerAngles({0.f, 0.f, degrees});
        }
    }
    static RectTransform& Ellipse(const std::string& name, RectTransform& parent, glm::vec2 centre,
                                  glm::vec2 size, glm::vec4 colour, float degrees) {
        // A circle of the width, squashed to the height, so that the shader still sees a circle.
        RectTransform& rect = Place(name, parent, anchor::Center, centre, glm::vec2(size.x));
        // The width is the divisor, so it must not be zero. The scale also reaches children:
        // whatever is drawn into a squashed oval must divide its heights and vertical offsets by
        // this same ratio to come out as intended.
        rect.transform().SetLocalScale({1.f, size.y / size.x, 1.f});
        Turn(rect, degrees);
        AddShape(rect, colour, 0.f, ImageShape::Circle);
        return rect;
    }

    RectTransform& _root;
};

// A little eye: ink with a white glint.
void Eye(Sketch& sketch, glm::vec2 centre, float diameter) {
    sketch.Dot("Eye", centre, diameter, paint::Ink);
    // The offsets and size follow the diameter, which keeps the glint inside the ink: an eye of 40
    // gets a glint of 14.4 placed 7.2 to the right and 8 up.
    sketch.Dot("Glint", centre + glm::vec2(diameter * 0.18f, diameter * 0.2f), diameter * 0.36f,
               paint::White);
}

// The rocket is laid out upright and leaned as a whole by the group's -32 degrees. Flame, fins and
// nozzle come before the hull, which hides the parts of them that reach behind it.
void DrawRocket(Sketch& sketch) {
    RectTransform& ship = sketch.Group("Ship", {0.f, 0.f}, {460.f, 460.f}, -32.f);
    sketch.Oval("Flame", {0.f, -168.f}, {92.f, 130.f}, paint::Flame, true, 0.f, &ship);
    sketch.Oval("FlameCore", {0.f, -160.f}, {48.f, 76.f}, paint::FlameCore, false, 0.f, &ship);
    sketch.Box("FinLeft", {-74.f, -96.f}, {70.f, 128.f}, paint::RocketBlue, 32.f, 26.f, true, &ship);
    sketch.Box("FinRight", {74.f, -96.f}, {70.f, 128.f}, paint::RocketBlue, 32.f, -26.f, true, &ship);
    sketch.Box("Nozzle", {0.f, -142.f}, {84.f, 40.f}, paint::Silver, 12.f, 0.f, true, &ship);
    // The hull clips its nose cone and its stripe, so both follow its curve.
    RectTransform& hull = sketch.Oval("Hull", {0.f, 0.f}, {156.f, 310.f}, paint::White, true, 0.f, &ship);
    hull.gameObject().AddComponent<engine::Mask>();
    // Inside the hull's circle of its width; its height is squashed by the hull's own scale.
    const float squash = 310.f / 156.f;
    // With a squash of about 1.99 the cone is placed at 60.4 with a height of 45.3, and the hull's
    // scale brings these back to 120 and 90. Widths need no correction, as only y is scaled. At
    // 160 the box is wider than the hull's 156, so the mask shapes its sides.
    sketch.Box("NoseCone", {0.f, 120.f / squash}, {160.f, 90.f / squash}, paint::RocketRed, 0.f, 0.f, false,
               &hull);
    sketch.Box("NoseSeam", {0.f, 76.f / squash}, {160.f, 8.f / squash}, paint::Ink, 0.f, 0.f, false, &hull);
    sketch.Box("Stripe", {0.f, -88.f / squash}, {160.f, 26.f / squash}, paint::RocketRed, 0.f, 0.f, false,
               &hull);
    // The window and the shines go into the ship, not the hull, so they need no squash correction.
    // Being made later, they still lie on top.
    sketch.Oval("Window", {0.f, 10.f}, {80.f, 80.f}, paint::Window, true, 0.f, &ship);
    sketch.Dot("WindowGlint", {-13.f, 24.f}, 24.f, paint::Shine, &ship);
    sketch.Oval("HullShine", {-44.f, -40.f}, {18.f, 80.f}, paint::Shine, false, 0.f, &ship);
}

void DrawOctopus(Sketch& sketch) {
    // Both arrays are read with the same index, so they must keep the same length. The values
    // mirror each other about the middle.
    constexpr std::array<float, 6> x{-128.f, -78.f, -28.f, 28.f, 78.f, 128.f};
    constexpr std::array<float, 6> turn{34.f, 20.f, 6.f, -6.f, -20.f, -34.f};
    for (std::size_t i = 0; i < x.size(); ++i) {
        RectTransform& arm =
            sketch.Box("Tentacle", {x[i], -112.f}, {50.f, 170.f}, paint::TentaclePurple, 25.f, turn[i]);
        // Positions are measured from the tentacle's own centre, so the suckers follow its turn.
        sketch.Dot("Sucker", {0.f, -40.f}, 18.f, paint::Sucker, &arm);
        sketch.Dot("Sucker", {0.f, -4.f}, 16.f, paint::Sucker, &arm);
    }
    sketch.Oval("Head", {0.f, 44.f}, {316.f, 290.f}, paint::OctopusPurple);
    sketch.Oval("HeadShine", {-80.f, 120.f}, {70.f, 44.f}, paint::Shine, false, 30.f);
    sketch.Oval("EyeWhiteLeft", {-58.f, 40.f}, {76.f, 90.f}, paint::White, true);
    sketch.Oval("EyeWhiteRight", {58.f, 40.f}, {76.f, 90.f}, paint::White, true);
    // Both pupils sit 8 to the right of and 8 below the centres of their whites (-58 to -50, 58 to
    // 66), so the two eyes look the same way. Move them together.
    Eye(sketch, {-50.f, 32.f}, 40.f);
    Eye(sketch, {66.f, 32.f}, 40.f);
    sketch.Dot("CheekLeft", {-112.f, -12.f}, 44.f, paint::Blush);
    sketch.Dot("CheekRight", {112.f, -12.f}, 44.f, paint::Blush);
    sketch.Oval("Mouth", {4.f, -28.f}, {34.f, 26.f}, paint::Ink, false);
}

void DrawPiggy(Sketch& sketch) {
    // A square turned by 45 degrees stands on its corner. Its centre lies about on the body's
    // edge, so the body, drawn later, hides the lower half and leaves a rounded point.
    sketch.Box("EarLeft", {-100.f, 118.f}, {86.f, 86.f}, paint::SnoutPink, 22.f, 45.f);
    sketch.Box("EarRight", {100.f, 118.f}, {86.f, 86.f}, paint::SnoutPink, 22.f, 45.f);
    sketch.Box("LegLeft", {-82.f, -126.f}, {62.f, 90.f}, paint::SnoutPink, 26.f);
    sketch.Box("LegRight", {82.f, -126.f}, {62.f, 90.f}, paint::SnoutPink, 26.f);
    sketch.Oval("Body", {0.f, 4.f}, {340.f, 282.f}, paint::PiggyPink);
    sketch.Box("CoinSlot", {0.f, 122.f}, {86.f, 18.f}, paint::Ink, 9.f, 0.f, false);
    sketch.Oval("BodyShine", {-96.f, 84.f}, {64.f, 40.f}, paint::Shine, false, 35.f);
    Eye(sketch, {-64.f, 48.f}, 34.f);
    Eye(sketch, {64.f, 48.f}, 34.f);
    sketch.Dot("CheekLeft", {-116.f, -10.f}, 46.f, paint::Blush);
    sketch.Dot("CheekRight", {116.f, -10.f}, 46.f, paint::Blush);
    sketch.Oval("Snout", {0.f, -22.f}, {128.f, 92.f}, paint::SnoutPink);
    sketch.Oval("NostrilLeft", {-24.f, -22.f}, {20.f, 32.f}, paint::Ink, false);
    sketch.Oval("NostrilRight", {24.f, -22.f}, {20.f, 32.f}, paint::Ink, false);
}

// A slice of the ball between two directions from its centre, `degrees` wide, cut to the ball.
void DrawWedge(Sketch& sketch, RectTransform& ball, float fromDegrees, float degrees, glm::vec4 colour) {
    // This turn lays the first direction along the group's own x axis, with the origin still at
    // the ball's centre.
    RectTransform& turn = sketch.Group("WedgeTurn", {0.f, 0.f}, {10.f, 10.f}, fromDegrees, &ball);
    // Everything to the left of the first direction...
    RectTransform& left = sketch.Group("WedgeLeft", {0.f, 200.f}, {800.f, 400.f}, 0.f, &turn);
    left.gameObject().AddComponent<engine::Mask>();
    // ...and to the right of the second.
    RectTransform& back = sketch.Group("WedgeBack", {0.f, -200.f}, {10.f, 10.f}, degrees, &left);
    // The box covers the half below the second direction, and the overlap of both halves is the
    // slice: from 100 and 60 comes 100 to 160 degrees. This works for widths up to 180 degrees.
    // The reach of 400 exceeds the ball's radius of 170, so the ball's own mask has to form the
    // outer edge.
    sketch.Box("Wedge", {0.f, -200.f}, {800.f, 400.f}, colour, 0.f, 0.f, false, &back);
}

void DrawBeachBall(Sketch& sketch) {
    RectTransform& ball = sketch.Oval("Ball", {0.f, 0.f}, {340.f, 340.f}, paint::White);
    // Needed by the wedges and seams below, which run past the ball's edge.
    ball.gameObject().AddComponent<engine::Mask>();
    constexpr std::array<glm::vec4, 3> panels{paint::StripeRed, paint::StripeBlue, paint::StripeYellow};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // The panels cover 100 to 160, 220 to 280 and 340 to 40 degrees. The gaps of 60 degrees
        // between them show the ball's white fill.
        DrawWedge(sketch, ball, 100.f + 120.f * static_cast<float>(i), 60.f, panels[i]);
    }
    // Each bar runs through the centre and so marks two opposite edges: 40 with 220, 100 with 280,
    // 160 with 340. Three bars cover the six panel edges, and they must change along with the
    // panel angles.
    for (const float turn : {40.f, 100.f, 160.f}) {
        sketch.Box("Seam", {0.f, 0.f}, {400.f, 7.f}, paint::Ink, 3.f, turn, false, &ball);
    }
    // Drawn after the wedges and seams to cover the point where they all meet.
    sketch.Oval("Cap", {0.f, 0.f}, {70.f, 70.f}, paint::White, true, 0.f, &ball);
    sketch.Oval("Shine", {-76.f, 84.f}, {86.f, 52.f}, paint::Shine, false, 40.f, &ball);
}

void DrawRadio(Sketch& sketch) {
    // Antenna, posts and handle come before the case, which hides the lower ends of the antenna
    // and the posts.
    sketch.Box("Antenna", {96.f, 150.f}, {16.f, 190.f}, paint::Silver, 8.f, -28.f);
    // Sits on the antenna's upper end: half its length, 95, turned by -28 degrees from (96, 150)
    // reaches about (141, 234). Recompute it when the antenna changes.
    sketch.Dot("AntennaTip", {142.f, 232.f}, 26.f, paint::Knob);
    sketch.Box("HandlePostLeft", {-92.f, 126.f}, {24.f, 60.f}, paint::Speaker, 10.f);
    sketch.Box("HandlePostRight", {92.f, 126.f}, {24.f, 60.f}, paint::Speaker, 10.f);
    sketch.Box("Handle", {0.f, 156.f}, {208.f, 26.f}, paint::Speaker, 13.f);
    sketch.Box("Case", {0.f, -12.f}, {360.f, 250.f}, paint::RadioBlue, 44.f);
    sketch.Box("CaseShine", {-110.f, 92.f}, {90.f, 16.f}, paint::Shine, 8.f, 0.f, false);
    sketch.Oval("Speaker", {-78.f, -22.f}, {156.f, 156.f}, paint::Speaker);
    // The grille's rings are full discs in alternating colours, each smaller one covering the
    // middle of the last, so they must go from large to small.
    sketch.Dot("GrilleRing", {-78.f, -22.f}, 112.f, paint::Grille);
    sketch.Dot("GrilleInner", {-78.f, -22.f}, 76.f, paint::Speaker);
    sketch.Dot("GrilleCentre", {-78.f, -22.f}, 34.f, paint::Grille);
    sketch.Box("Dial", {86.f, 32.f}, {132.f, 66.f}, paint::Dial, 14.f);
    for (const float x : {50.f, 74.f, 98.f, 122.f}) {
        sketch.Box("Tick", {x, 22.f}, {5.f, 22.f}, paint::Mark, 2.f, 0.f, false);
    }
    sketch.Box("Needle", {90.f, 32.f}, {8.f, 54.f}, paint::Knob, 4.f, 0.f, false);
    sketch.Oval("KnobLeft", {58.f, -64.f}, {44.f, 44.f}, paint::Knob);
    sketch.Oval("KnobRight", {116.f, -64.f}, {44.f, 44.f}, paint::Knob);
}

void DrawStrawberry(Sketch& sketch) {
    // Two shoulders and a tip drawn as one outlined berry.
    const std::array<std::pair<glm::vec2, float>, 3> lobes{
        {{{-62.f, 22.f}, 206.f}, {{62.f, 22.f}, 206.f}, {{0.f, -86.f}, 170.f}}};
    // All the ink goes down before any fill. Outlining the lobes one at a time would leave ink
    // lines across the berry where they overlap.
    for (const auto& [centre, diameter] : lobes) {
        sketch.Dot("BerryOutline", centre, diameter + 2.f * Outline, paint::Ink);
    }
    for (const auto& [centre, diameter] : lobes) {
        sketch.Dot("Berry", centre, diameter, paint::BerryRed);
    }
    sketch.Oval("BerryShine", {-86.f, 40.f}, {42.f, 76.f}, paint::Shine, false, 20.f);
    constexpr std::array<glm::vec2, 11> seeds{{{-20.f, 60.f},
                                               {40.f, 70.f},
                                               {100.f, 50.f},
                                               {-110.f, -6.f},
                                               {-46.f, 4.f},
                                               {16.f, 10.f},
                                               {80.f, -6.f},
                                               {-60.f, -62.f},
                                               {2.f, -52.f},
                                               {60.f, -70.f},
                                               {-8.f, -118.f}}};
    for (const glm::vec2 seed : seeds) {
        // The tilt grows with the distance from the middle, -20 degrees at x = 100 and 22 at x =
        // -110, so the lower ends of the seeds lean in towards the tip.
        sketch.Oval("Seed", seed, {14.f, 22.f}, paint::Seed, false, -seed.x * 0.2f);
    }
    constexpr std::array<float, 5> leafTurns{-70.f, -35.f, 0.f, 35.f, 70.f};
    for (const float turn : leafTurns) {
        // Every leaf is the same box set 34 above a shared pivot point. Turning the pivot in steps
        // of 35 degrees spreads them into a fan.
        RectTransform& leaf = sketch.Group("LeafPivot", {0.f, 112.f}, {10.f, 10.f}, turn);
        sketch.Box("Leaf", {0.f, 34.f}, {48.f, 86.f}, paint::Leaf, 24.f, 0.f, true, &leaf);
    }
    sketch.Box("Stem", {6.f, 176.f}, {22.f, 62.f}, paint::Stem, 11.f, -12.f);
}

// A duck's head as it peeks out of a box.
void DrawDuckHead(Sketch& sketch, glm::vec2 centre, float size) {
    // The parts scale with `size` while the ink keeps its width. At 150 the beak is centred 54 to
    // the right and 63 wide, so it ends at 85.5, past the head's edge at 75.
    sketch.Oval("DuckHead", centre, glm::vec2(size), paint::DuckYellow);
    sketch.Oval("Beak", centre + glm::vec2(size * 0.36f, -size * 0.08f), {size * 0.42f, size * 0.24f},
                paint::BeakOrange);
    Eye(sketch, centre + glm::vec2(size * 0.12f, size * 0.14f), size * 0.18f);
}

void DrawDinosaurHead(Sketch& sketch, glm::vec2 centre, float size) {
    // The spikes are squares on their corners near the head's top edge. They are drawn first so
    // that the head hides their lower parts.
    for (const float dx : {-0.3f, 0.f, 0.3f}) {
        sketch.Box("Spike", centre + glm::vec2(size * dx, size * 0.46f), glm::vec2(size * 0.2f),
                   paint::SpikeOrange, 6.f, 45.f);
    }
    sketch.Box("DinoHead", centre, {size, size * 0.86f}, paint::DinoGreen, size * 0.36f);
    sketch.Box("Nostrils", centre + glm::vec2(-size * 0.2f, -size * 0.1f), {size * 0.3f, size * 0.06f},
               paint::Ink, 4.f, 0.f, false);
    Eye(sketch, centre + glm::vec2(size * 0.16f, size * 0.14f), size * 0.16f);
}

// One frame of the box opening: the lid lifts and tips, the duck rises, sparkles at the end.
void DrawHiddenToyFrame(Sketch& sketch, float lift, float tilt, float duckRise, bool sparkles) {
    // The duck is drawn before the box and the lid, so it seems to rise from inside. Its centre
    // goes from -44 at a rise of 36 to 48 at 128, while the box's top edge stays at -10. A rise of
    // 0 makes no duck at all.
    if (duckRise > 0.f) {
        DrawDuckHead(sketch, {0.f, -80.f + duckRise}, 150.f);
    }
    sketch.Box("Box", {0.f, -110.f}, {300.f, 200.f}, paint::Cardboard, 20.f);
    sketch.Box("BoxShade", {0.f, -22.f}, {300.f, 14.f}, paint::CardboardDark, 6.f, 0.f, false);
    sketch.Box("Tape", {0.f, -110.f}, {62.f, 200.f}, paint::Tape, 4.f, 0.f, false);
    Label("QuestionMark", sketch.Root(), anchor::Center, {0.f, -116.f}, {180.f, 180.f}, "?", 150.f,
          paint::Mark);
    // The lid turns about its left end.
    RectTransform& lid = sketch.Group("LidPivot", {-160.f, 18.f + lift}, {10.f, 10.f}, tilt);
    // The offset of 160 puts the level lid's centre back at x = 0, over the box. A positive tilt
    // then raises the right end while the left stays near the pivot.
    sketch.Box("Lid", {160.f, 0.f}, {336.f, 54.f}, paint::Cardboard, 16.f, 0.f, true, &lid);
    sketch.Box("LidTape", {160.f, 0.f}, {62.f, 54.f}, paint::Tape, 4.f, 0.f, false, &lid);
    if (sparkles) {
        Icon("Sparkle", sketch.Root(), "star", anchor::Center, {-150.f, 186.f}, {48.f, 48.f}, palette::Gold);
        Icon("Sparkle", sketch.Root(), "star", anchor::Center, {-184.f, 70.f}, {60.f, 60.f}, palette::Gold);
        Icon("Sparkle", sketch.Root(), "star", anchor::Center, {176.f, 24.f}, {52.f, 52.f}, palette::Gold);
    }
}

// A chain link seen from its side: a rounded ring cut out in its middle.
void DrawLink(Sketch& sketch, glm::vec2 centre) {
    RectTransform& hole = sketch.Group("LinkHole", centre, {56.f, 20.f});
    // The shape is fully transparent and only gives the inverse mask its outline: the children
    // show everywhere except inside it.
    AddShape(hole, {1.f, 1.f, 1.f, 0.f}, 10.f);
    hole.gameObject().AddComponent<engine::InverseMask>();
    sketch.Box("Link", {0.f, 0.f}, {100.f, 56.f}, paint::Silver, 28.f, 0.f, true, &hole);
    // This ink is 12.6 larger than the hole along both axes. The hole is cut from it too, leaving
    // an inner rim 6.3 wide.
    sketch.Box("LinkInnerEdge", {0.f, 0.f}, glm::vec2(56.f, 20.f) + 1.4f * Outline, paint::Ink,
               10.f + Outline, 0.f, false, &hole);
}

void DrawConnectedToys(Sketch& sketch) {
    DrawDuckHead(sketch, {-122.f, 26.f}, 176.f);
    DrawDinosaurHead(sketch, {122.f, 20.f}, 176.f);
    // A chain between them: two links seen from the side and one edge on.
    DrawLink(sketch, {-62.f, -64.f});
    // It reaches from -42 to 42 and so ends inside both holes, whose near edges are at -34 and 34.
    // Drawn between the two links, it passes over the left one and under the right one, which
    // makes the chain look threaded.
    sketch.Box("LinkEdgeOn", {0.f, -64.f}, {84.f, 18.f}, paint::Silver, 9.f);
    DrawLink(sketch, {62.f, -64.f});
}

// A std::function is used because the reveal frames carry captured values, while the other
// pictures are plain functions. The name is a bare pointer, so it must point to text that outlives
// the entry, such as a literal.
struct Drawing {
    const char* sprite;
    std::function<void(Sketch&)> draw;
};

// The box opening, frame by frame: lid lift, lid tilt, duck rise.
constexpr std::array<glm::vec3, 6> RevealFrames{{{0.f, 0.f, 0.f},
                                                 {12.f, 5.f, 0.f},
                                                 {34.f, 10.f, 36.f},
                                                 {60.f, 14.f, 80.f},
                                                 {84.f, 17.f, 116.f},
                                                 {92.f, 18.f, 128.f}}};

std::vector<Drawing> Drawings() {
    std::vector<Drawing> drawings{
        {"Feature/Rocket", DrawRocket},
        {"Feature/Octopus", DrawOctopus},
        {"Feature/Piggy", DrawPiggy},
        {"Feature/BeachBall", DrawBeachBall},
        {"Feature/Radio", DrawRadio},
        {"Feature/Strawberry", DrawStrawberry},
        {"Feature/ConnectedToys", DrawConnectedToys},
    };
    // Read with the same index as RevealFrames, so a new frame also needs a name here.
    static const std::array<const char*, 6> revealNames{"Feature/HiddenToy/0", "Feature/HiddenToy/1",
                                                        "Feature/HiddenToy/2", "Feature/HiddenToy/3",
                                                        "Feature/HiddenToy/4", "Feature/HiddenToy/5"};
    for (std::size_t i = 0; i < RevealFrames.size(); ++i) {
        const glm::vec3 frame = RevealFrames[i];
        const bool last = i + 1 == RevealFrames.size();
        // The frame is captured by value because the function runs only after this loop has ended.
        // Only the sixth frame, index 5, has `last` set and draws the sparkles.
        drawings.push_back({revealNames[i], [frame, last](Sketch& sketch) {
                                DrawHiddenToyFrame(sketch, frame.x, frame.y, frame.z, last);
                            }});
    }
    return drawings;
}

} // namespace

std::vector<std::string> FeatureSpriteNames() {
    std::vector<std::string> names;
    // Reading the names from the same table that is drawn keeps the two from drifting apart.
    // Nothing is drawn here.
    for (const Drawing& drawing : Drawings()) {
        names.emplace_back(drawing.sprite);
    }
    return names;
}

void DrawFeaturePictures(FeaturePicture& picture, RectTransform& area) {
    for (const Drawing& drawing : Drawings()) {
        // The roots all fill the same area and lie on top of each other. The shapes keep their
        // fixed sizes, so a differently sized area would not scale the drawings.
        RectTransform& root = Stretch(drawing.sprite, area);
        Sketch sketch(root);
        drawing.draw(sketch);
        // The sprite name is the key under which the picture is found, and it also names the root
        // object.
        picture.AddPicture(drawing.sprite, root.gameObject());
    }
}

} // namespace clawline::game::content
