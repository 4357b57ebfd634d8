#include "engine/platform/PlatformStart.hpp"

#include "engine/prefs/PreferenceStore.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace clawline::engine {

#ifdef __EMSCRIPTEN__

namespace {

// SQLite calls this before the commit is written, so the page writes the files back once the game's call
// has returned (Module.syncSaves, from the page's script).
void SyncSavesSoon() {
    EM_ASM({
        if (Module.syncSaves) {
            setTimeout(Module.syncSaves, 0);
        }
    });
}

} // namespace

void StartPlatform() {
    PreferenceStore::SetCommitListener(SyncSavesSoon);
}

#else

void StartPlatform() {}

#endif

} // namespace clawline::engine
