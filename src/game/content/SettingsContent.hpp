#pragma once
// The settings corner of the screens, in two authored forms: a gear that drops a menu with the two switches
// (the main menu), and a gear whose switches fan out below it (the in-game panel).
#include "engine/canvas/RectTransform.hpp"

namespace clawline::game::content {

// The gear with its drop-down menu, in the top-right corner of `parent`.
engine::RectTransform& BuildSettingsMenu(engine::RectTransform& parent);
// The gear with its fanning switches, in the top-right corner of `parent`.
engine::RectTransform& BuildSettingsGroup(engine::RectTransform& parent);

} // namespace clawline::game::content
