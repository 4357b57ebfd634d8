/*
 * Switches between named scene objects by comparing each one's name with the requested one and
 * setting it active or inactive.
 */
#include "game/screens/FeaturePicture.hpp"

namespace clawline::game {

void FeaturePicture::AddPicture(std::string sprite, engine::GameObject& picture) {
    picture.SetActive(false);
    _pictures.push_back(Picture{std::move(sprite), engine::Ref<engine::GameObject>(picture)});
}

void FeaturePicture::SetSprite(const std::string& sprite) {
    // Naming the current sprite again does no work, so a drawing has to be added before its name
    // is set in order to show.
    if (sprite == _sprite) {
        return;
    }
    _sprite = sprite;
    for (const Picture& picture : _pictures) {
        // A drawing whose object is gone is skipped, though its name still counts in HasPicture
        // and Sprites.
        if (engine::GameObject* object = picture.object.Get()) {
            object->SetActive(picture.sprite == sprite);
        }
    }
}

bool FeaturePicture::HasPicture(const std::string& sprite) const {
    for (const Picture& picture : _pictures) {
        if (picture.sprite == sprite) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> FeaturePicture::Sprites() const {
    std::vector<std::string> sprites;
    for (const Picture& picture : _pictures) {
        sprites.push_back(picture.sprite);
    }
    return sprites;
}

} // namespace clawline::game
