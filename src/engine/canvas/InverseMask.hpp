#pragma once
// Cuts a hole in the children of its object: they are drawn, and can be hit, only outside its rect. The
// scene transition grows or shrinks the hole over a full-screen cover.
#include "engine/scene/Component.hpp"

namespace clawline::engine {

class InverseMask final : public Component {};

} // namespace clawline::engine
