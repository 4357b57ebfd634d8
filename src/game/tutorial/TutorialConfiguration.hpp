#pragma once
// The authored tutorials, from assets/TutorialConfiguration.json: for each tutorial its id and the template
// of the element that runs it.
#include "engine/resources/AssetNode.hpp"
#include "game/economy/TutorialId.hpp"

#include <string>
#include <vector>

namespace clawline::game {

struct TutorialSpecification {
    game::TutorialId TutorialId = game::TutorialId::None;
    // The path of the element's template in the resource store.
    std::string Template;
};

class TutorialConfiguration {
public:
    // The authored entries, in order.
    const std::vector<TutorialSpecification>& TutorialSpecifications() const noexcept {
        return _tutorialSpecifications;
    }
    // The first entry of the id; throws NoDataException naming the id and "TutorialSpecification".
    const TutorialSpecification& GetSpecificationOfTutorial(TutorialId tutorialId) const;

    // Reads the entries; a bad field fails naming the file and field.
    static TutorialConfiguration Load(const engine::AssetNode& node);
    // A configuration of these entries (tests and tools).
    static TutorialConfiguration FromEntries(std::vector<TutorialSpecification> entries);

private:
    std::vector<TutorialSpecification> _tutorialSpecifications;
};

} // namespace clawline::game
