#pragma once
// How the tutorial's pointing hand moves: tapping one spot, or dragging from one spot to another.
namespace clawline::game {

enum class TutorialHandMovementType : int {
    Tap = 0,
    Drag = 1,
};

} // namespace clawline::game
