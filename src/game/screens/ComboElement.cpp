/*
 * Turns each combo event of the chain manager into a request for a floating word. The subscription
 * is taken before opening and dropped before closing, so events outside that span show nothing and
 * do not move the word index.
 */
#include "game/screens/ComboElement.hpp"

#include "game/screens/FloatingTextsController.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/utils/CollectionExtensions.hpp"

#include <string>

namespace clawline::game {

void ComboElement::DoBeforeFrameOpening() {
    _onComboUpdated.Reset();
    if (ZumaSystemManager* chains = ZumaSystemManager::Instance()) {
        _onComboUpdated =
            chains->ComboUpdated.Subscribe([this](glm::vec3 worldPos, int newValue, bool isCombo) {
                UpdateValue(worldPos, newValue, isCombo);
            });
    }
}

void ComboElement::DoBeforeFrameClosing() {
    _onComboUpdated.Reset();
}

void ComboElement::UpdateValue(glm::vec3 worldPos, int /*newValue*/, bool /*isCombo*/) {
    // The remainder wraps the growing index: 0, 1 and 2 give the three words, and 3 gives
    // "Amazing" again.
    const std::string_view word =
        TextChoices[static_cast<std::size_t>(_indexOnTextChoices) % TextChoices.size()];
    // The turn is used up even when there is no controller to show the word.
    ++_indexOnTextChoices;
    const glm::vec4 colour = CollectionExtensions::GetRandomElement(ColorChoices);
    if (FloatingTextsController* texts = FloatingTextsController::Instance()) {
        texts->SpawnComboText(worldPos, std::string(word), colour, true);
    }
}

} // namespace clawline::game
