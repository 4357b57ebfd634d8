#pragma once
// The black layer of the cut-out transition: an image drawn everywhere except inside the shape of its
// parent, the hole. Our canvas renderer cuts such holes with an inverse mask on the parent (its image's
// shape is the hole's shape), so on first use this layer gives its parent one, and takes it away again when
// it goes.
#include "engine/canvas/InverseMask.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

namespace clawline::game {

class CutoutMaskUI final : public engine::Component {
public:
    // The parent's cut-out that this layer is drawn outside of, made on first use; null without a parent.
    engine::InverseMask* CutoutForRendering();

protected:
    void Awake() override { CutoutForRendering(); }
    void OnDestroy() override;

private:
    engine::Ref<engine::InverseMask> _cachedCutout;
    bool _madeCutout = false; // the parent's cut-out is ours, not authored
};

} // namespace clawline::game
