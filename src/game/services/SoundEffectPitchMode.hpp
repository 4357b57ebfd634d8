#pragma once
// How a one-shot effect is pitched: as authored, a little off at random (so repeats do not drone), or rising
// with quick repetition (toys jumping into a box one after another).
namespace clawline::game {

enum class SoundEffectPitchMode : int {
    Default = 0,
    Randomized = 1,
    GetHigherPitch = 2,
};

} // namespace clawline::game
