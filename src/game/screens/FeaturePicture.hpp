#pragma once
// The feature popup's picture: it knows a set of drawings, each under a sprite name, and shows the one named
// last (none for a name it does not know).
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <string>
#include <vector>

namespace clawline::game {

class FeaturePicture final : public engine::Component {
public:
    // Adds a drawing under a sprite name (the template does this); it starts hidden.
    void AddPicture(std::string sprite, engine::GameObject& picture);
    // Shows the drawing of the sprite and hides the others.
    void SetSprite(const std::string& sprite);
    // The sprite shown last (empty before the first).
    const std::string& Sprite() const noexcept { return _sprite; }
    // True when a drawing has this sprite name.
    bool HasPicture(const std::string& sprite) const;
    // The sprite names of the drawings, in the order they were added.
    std::vector<std::string> Sprites() const;

private:
    struct Picture {
        std::string sprite;
        engine::Ref<engine::GameObject> object;
    };
    std::vector<Picture> _pictures;
    std::string _sprite;
};

} // namespace clawline::game
