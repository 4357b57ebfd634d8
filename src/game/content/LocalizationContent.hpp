#pragma once
// What an editor would author for localization: the asset "KeywordDictionarySet" read from assets/ and the
// template "Localization/TarqLocalizationController", an object carrying the controller with that set. No
// scene places it yet, since the game translates no text; a scene that needs translations instantiates it.
#include "engine/resources/Resources.hpp"

namespace clawline::game::content {

// The template's path.
inline constexpr const char* LocalizationControllerTemplate = "Localization/TarqLocalizationController";

// Registers the dictionary set and the controller's template.
void RegisterLocalizationContent(engine::ResourceStore& resources);

} // namespace clawline::game::content
