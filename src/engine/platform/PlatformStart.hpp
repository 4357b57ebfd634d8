#pragma once
// What the platform needs before the game starts. In the browser: saved files are written back to IndexedDB
// after every committed preference change. Nothing on the desktop.
namespace clawline::engine {

void StartPlatform();

} // namespace clawline::engine
